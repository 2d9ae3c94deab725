#pragma once
// Conversion between the program's inner texts (UTF-8) and the code page a
// file is stored in. UTF-8 files pass through unchanged, byte for byte.
// posix/ and win32/ implement it.
#include <optional>
#include <string>
#include <string_view>

namespace kobaru {

enum class CodePage {
    Utf8,      // the system code page on Linux
    ShiftJis,  // CP932, the code page of the systems the file format comes from
    Ansi,      // the system's ANSI code page on Windows (CP932 on a Japanese
               // system); UTF-8 elsewhere
};

// The code page of the settings, project and help files: the system's.
inline constexpr CodePage kSystemCodePage =
#ifdef _WIN32
    CodePage::Ansi;
#else
    CodePage::Utf8;
#endif

// File bytes to UTF-8. A byte sequence that is not valid in the code page
// becomes U+FFFD and decoding goes on after it.
std::string DecodeText(std::string_view bytes, CodePage codePage);

// Bytes in the code page named `iconvName` ("CP1252", "MACINTOSH", ...) to
// UTF-8, invalid sequences as U+FFFD; nullopt when the system has no such
// converter (posix/ converts with iconv, win32/ with the system's code pages).
std::optional<std::string> DecodeNamedCodePage(std::string_view bytes,
                                               const std::string& iconvName);

// UTF-8 to file bytes. A character the code page cannot hold becomes "?".
std::string EncodeText(std::string_view text, CodePage codePage);

}  // namespace kobaru

#pragma once
// Conversion between the program's inner texts (UTF-8) and the code page a
// file is stored in. UTF-8 files pass through unchanged, byte for byte.
#include <optional>
#include <string>
#include <string_view>

namespace kobaru {

enum class CodePage {
    Utf8,      // the system code page here
    ShiftJis,  // CP932, the code page of the systems the file format comes from
};

// File bytes to UTF-8. A byte sequence that is not valid in the code page
// becomes U+FFFD and decoding goes on after it.
std::string DecodeText(std::string_view bytes, CodePage codePage);

// Bytes in the code page iconv knows as `iconvName` ("CP1252", ...) to UTF-8,
// invalid sequences as U+FFFD; nullopt when iconv has no such converter.
std::optional<std::string> DecodeNamedCodePage(std::string_view bytes,
                                               const std::string& iconvName);

// UTF-8 to file bytes. A character the code page cannot hold becomes "?".
std::string EncodeText(std::string_view text, CodePage codePage);

}  // namespace kobaru

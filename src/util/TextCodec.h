#pragma once
// Conversion between the program's inner texts (UTF-8) and the code page a
// file is stored in. UTF-8 files pass through unchanged, byte for byte.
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

// UTF-8 to file bytes. A character the code page cannot hold becomes "?".
std::string EncodeText(std::string_view text, CodePage codePage);

}  // namespace kobaru

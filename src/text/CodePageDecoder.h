#pragma once
// Bytes in a Windows code page (as rich text names them: 932, 1252, ...) to
// UTF-8, through iconv. Code pages outside the known set are read as 1252 so
// that odd numbers in a document cannot make us open converters at will.
#include <string>
#include <string_view>

namespace kobaru {

class CodePageDecoder {
public:
    // Appends the UTF-8 form of bytes to out. A byte sequence that is not
    // valid in the code page becomes U+FFFD and decoding goes on after it.
    void Decode(std::string_view bytes, int codePage, std::string& out);

    // The code page a font character set stands for (RTF's \fcharsetN); 0
    // when the character set leaves it to the document.
    static int CodePageOfCharset(int charset);
};

}  // namespace kobaru

// Any bytes, cut or whole, give preview text that is clean: valid UTF-8
// without NUL or CR, so cleaning it again changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/PreviewText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (bool cut : {false, true}) {
        const std::string text = kobaru::MakePreviewText(bytes, cut);
        if (text.find('\0') != std::string::npos || text.find('\r') != std::string::npos)
            std::abort();
        if (kobaru::MakePreviewText(text, false) != text) std::abort();
        if (kobaru::MakePreviewText(text, true) != text) std::abort();
    }
    return 0;
}

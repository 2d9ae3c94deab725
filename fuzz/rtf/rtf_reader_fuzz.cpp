// Any bytes at all: the reader must return, and what it returns must be
// usable by the window as it stands.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "help/RtfReader.h"

namespace {

bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length: 0xE3 >> 4 is 0xE, so the length is
        // 3. A stray continuation byte such as 0x80 matches no pattern and gives 0.
        std::size_t len = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xE  ? 3
                          : (c >> 3) == 0x1E ? 4
                                             : 0;
        // Tested before the continuation bytes are read, so a sequence cut off at the end is not
        // read past the view. A length of 0 would also keep the loop from advancing.
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const kobaru::RtfDocument doc = kobaru::ReadRtf(bytes);
    // Even empty input must give one paragraph, though a paragraph may hold no runs.
    if (doc.paragraphs.empty()) std::abort();
    for (const auto& paragraph : doc.paragraphs) {
        for (const auto& run : paragraph.runs) {
            if (run.text.empty() || !ValidUtf8(run.text) || !ValidUtf8(run.format.face))
                std::abort();
            if (run.format.halfPoints < 1 || run.format.halfPoints > 3276) std::abort();
        }
    }
    return 0;
}

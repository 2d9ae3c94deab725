// Any bytes through the escape filter: the output holds no ESC, is valid
// UTF-8 whenever the input was, and is the same whether the bytes come in
// one piece, byte by byte or in pieces of sizes the input picks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/EscapeSequenceFilter.h"
#include "text/Utf8.h"

using kobaru::EscapeSequenceFilter;

namespace {

bool ValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const int length = kobaru::Utf8SequenceLength(text, i);
        if (length <= 0) return false;
        i += static_cast<std::size_t>(length);
    }
    return true;
}

std::string FilterWhole(std::string_view bytes) {
    EscapeSequenceFilter filter;
    std::string clean;
    filter.Feed(bytes, clean);
    filter.Finish();
    return clean;
}

// The bytes fed in pieces of 1 to 16 bytes, the size of each picked by the
// byte the one before ended on, the first by `seed`; all of one byte when
// `byteByByte`.
std::string FilterInPieces(std::string_view bytes, unsigned seed, bool byteByByte) {
    EscapeSequenceFilter filter;
    std::string clean;
    unsigned pick = seed;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length =
            byteByByte ? 1 : std::min<std::size_t>(1 + pick % 16, bytes.size() - at);
        filter.Feed(bytes.substr(at, length), clean);
        at += length;
        pick = static_cast<unsigned char>(bytes[at - 1]);
    }
    filter.Finish();
    return clean;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string whole = FilterWhole(bytes);
    if (whole.find('\x1b') != std::string::npos) std::abort();
    if (ValidUtf8(bytes) && !ValidUtf8(whole)) std::abort();
    if (FilterInPieces(bytes, 0, true) != whole) std::abort();
    for (const unsigned seed : {1u, 2u, 5u})
        if (FilterInPieces(bytes, seed, false) != whole) std::abort();
    return 0;
}

#include "text/TextCodec.h"

#include <iconv.h>

#include <cerrno>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace kobaru {

namespace {

const char* IconvName(CodePage codePage) {
    switch (codePage) {
        case CodePage::ShiftJis: return "CP932";
        case CodePage::Utf8:
        case CodePage::Ansi: break;
    }
    return "UTF-8";
}

// iconv_open reports a failure with this value.
const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)

// One descriptor per direction and thread, opened on first use: files are
// converted line by line, and opening iconv for every line is slow. A pair
// iconv cannot convert gives kNoDescriptor (and is asked again next time).
iconv_t Descriptor(const char* from, const char* to) {
    struct Cache {
        std::map<std::pair<std::string, std::string>, iconv_t> open;
        ~Cache() {
            for (auto& entry : open) ::iconv_close(entry.second);
        }
    };
    thread_local Cache cache;
    const auto key = std::make_pair(std::string(from), std::string(to));
    if (const auto it = cache.open.find(key); it != cache.open.end()) {
        ::iconv(it->second, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        return it->second;
    }
    iconv_t cd = ::iconv_open(to, from);
    if (cd != kNoDescriptor) cache.open.emplace(key, cd);
    return cd;
}

// Converts with iconv; on a sequence the source cannot express or the target
// cannot hold, writes `replacement`, skips one source byte (or one whole
// UTF-8 character when the source is UTF-8) and carries on.
std::string Convert(std::string_view input, const char* from, const char* to,
                    std::string_view replacement, bool sourceIsUtf8) {
    iconv_t cd = Descriptor(from, to);
    if (cd == kNoDescriptor)
        throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    std::string output;
    output.reserve(input.size() + input.size() / 2);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = ::iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, sizeof buffer - outLeft);
        if (rc != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ, or EINVAL for a sequence cut off at the end of the input.
        output.append(replacement);
        std::size_t skip = 1;
        if (sourceIsUtf8) {
            while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
        }
        in += skip;
        inLeft -= skip;
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    ::iconv(cd, nullptr, nullptr, &out, &outLeft);
    output.append(buffer, sizeof buffer - outLeft);
    return output;
}

}  // namespace

std::string DecodeText(std::string_view bytes, CodePage codePage) {
    if (codePage != CodePage::ShiftJis) return std::string(bytes);
    return Convert(bytes, IconvName(codePage), "UTF-8", "\xEF\xBF\xBD", false);
}

std::optional<std::string> DecodeNamedCodePage(std::string_view bytes,
                                               const std::string& iconvName) {
    if (Descriptor(iconvName.c_str(), "UTF-8") == kNoDescriptor) return std::nullopt;
    return Convert(bytes, iconvName.c_str(), "UTF-8", "\xEF\xBF\xBD", false);
}

std::string EncodeText(std::string_view text, CodePage codePage) {
    if (codePage != CodePage::ShiftJis) return std::string(text);
    return Convert(text, "UTF-8", IconvName(codePage), "?", true);
}

}  // namespace kobaru

/*
 * Converts bytes of a numbered code page to UTF-8, trying the simplest route first: ASCII is
 * copied, UTF-8 is checked here, and the rest goes to a converter picked by name. A number outside
 * the fixed list is swapped for 1252 before a name is formed, which bounds the names that can be
 * asked for. The charset lookup stands apart; its 0 is not a listed page, so passing it on decodes
 * as 1252.
 */
#include "text/CodePageDecoder.h"

#include "text/TextCodec.h"
#include "text/Utf8.h"

namespace kobaru {

namespace {

constexpr int kUtf8 = 65001;
constexpr int kFallback = 1252;

bool Known(int codePage) {
    switch (codePage) {
        case 437:
        case 850:
        case 874:
        case 932:
        case 936:
        case 949:
        case 950:
        case 1250:
        case 1251:
        case 1252:
        case 1253:
        case 1254:
        case 1255:
        case 1256:
        case 1257:
        case 1258:
        case 1361:
        case 10000:
        case kUtf8: return true;
        default: return false;
    }
}

std::string IconvName(int codePage) {
    if (codePage == 10000) return "MACINTOSH";
    return "CP" + std::to_string(codePage);
}

void AppendReplacement(std::string& out) { out += kUtf8Replacement; }

// Skips a single byte after a failure, so a good character right behind a bad byte survives: E3 41
// gives U+FFFD and "A". A sequence cut off at the end is marked the same way.
void AppendValidUtf8(std::string_view bytes, std::string& out) {
    while (!bytes.empty()) {
        const int len = Utf8SequenceLength(bytes, 0);
        if (len <= 0) {
            AppendReplacement(out);
            bytes.remove_prefix(1);
        } else {
            out.append(bytes.substr(0, len));
            bytes.remove_prefix(len);
        }
    }
}

}  // namespace

int CodePageDecoder::CodePageOfCharset(int charset) {
    switch (charset) {
        case 0: return 1252;
        case 77: return 10000;
        case 128: return 932;
        case 129: return 949;
        case 130: return 1361;
        case 134: return 936;
        case 136: return 950;
        case 161: return 1253;
        case 162: return 1254;
        case 163: return 1258;
        case 177: return 1255;
        case 178: return 1256;
        case 186: return 1257;
        case 204: return 1251;
        case 222: return 874;
        case 238: return 1250;
        case 255: return 437;
        default: return 0;  // 1 (default), 2 (symbol) and unknown sets
    }
}

void CodePageDecoder::Decode(std::string_view bytes, int codePage, std::string& out) {
    // Empty input leaves this true and returns early with nothing appended.
    bool ascii = true;
    for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {  // the same in every code page we accept
        out.append(bytes);
        return;
    }
    if (codePage == kUtf8) {
        AppendValidUtf8(bytes, out);
        return;
    }
    if (!Known(codePage)) codePage = kFallback;
    auto text = DecodeNamedCodePage(bytes, IconvName(codePage));
    // An empty result means the converter is missing, not that the bytes are bad, so the text is
    // read as 1252 instead.
    if (!text) text = DecodeNamedCodePage(bytes, IconvName(kFallback));
    if (text) {
        out += *text;
        return;
    }
    // No converter at all: keep ASCII, mark the rest.
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) < 0x80)
            out += c;
        else
            AppendReplacement(out);
    }
}

}  // namespace kobaru

#include "text/CodePageDecoder.h"

#include "text/TextCodec.h"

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

void AppendReplacement(std::string& out) { out += "\xEF\xBF\xBD"; }

// Length of the well-formed UTF-8 character at the start of s, or 0. Over-long
// forms, surrogates and values past U+10FFFF are not well-formed (iconv lets
// some of them through).
std::size_t WellFormedLength(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(0);
    if (c < 0x80) return 1;
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF)
        len = 2;
    else if (c == 0xE0)
        len = 3, lo = 0xA0;
    else if (c == 0xED)
        len = 3, hi = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF)
        len = 3;
    else if (c == 0xF0)
        len = 4, lo = 0x90;
    else if (c == 0xF4)
        len = 4, hi = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3)
        len = 4;
    else
        return 0;
    if (s.size() < len || byte(1) < lo || byte(1) > hi) return 0;
    for (std::size_t i = 2; i < len; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return len;
}

void AppendValidUtf8(std::string_view bytes, std::string& out) {
    while (!bytes.empty()) {
        const std::size_t len = WellFormedLength(bytes);
        if (len == 0) {
            AppendReplacement(out);
            bytes.remove_prefix(1);
        } else {
            out.append(bytes.substr(0, len));
            bytes.remove_prefix(len);
        }
    }
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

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

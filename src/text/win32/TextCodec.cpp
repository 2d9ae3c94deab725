#include "text/TextCodec.h"

#include <windows.h>

#include <cstdlib>

#include "text/Utf8.h"

namespace kobaru {

namespace {

UINT CodePageNumber(CodePage codePage) {
    switch (codePage) {
        case CodePage::ShiftJis: return 932;
        case CodePage::Ansi: return CP_ACP;
        case CodePage::Utf8: break;
    }
    return CP_UTF8;
}

// Appends the UTF-8 form of UTF-16 text.
void AppendUtf8(const wchar_t* wide, int length, std::string& out) {
    if (length <= 0) return;
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide, length, nullptr, 0, nullptr, nullptr);
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n));
    ::WideCharToMultiByte(CP_UTF8, 0, wide, length, out.data() + at, n, nullptr, nullptr);
}

// Converts bytes in the code page strictly; false when they hold a sequence
// that is invalid there (nothing is appended then).
bool DecodeStrict(std::string_view bytes, UINT codePage, std::string& out) {
    if (bytes.empty()) return true;
    const int size = static_cast<int>(bytes.size());
    const int n =
        ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (n <= 0) return false;
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), n);
    AppendUtf8(wide.data(), n, out);
    return true;
}

// Bytes to UTF-8 with every invalid sequence as U+FFFD, decoding going on
// one byte after it. The whole text is tried at once; only a text with an
// invalid sequence is taken character by character.
std::string Decode(std::string_view bytes, UINT codePage) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    if (DecodeStrict(bytes, codePage, out)) return out;
    CPINFO info{};
    const bool doubleByte = ::GetCPInfo(codePage, &info) && info.MaxCharSize == 2;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t length = 1;
        if (doubleByte && ::IsDBCSLeadByteEx(codePage, static_cast<BYTE>(bytes[i])))
            length = i + 1 < bytes.size() ? 2 : 1;
        if (DecodeStrict(bytes.substr(i, length), codePage, out)) {
            i += length;
        } else {
            out += kUtf8Replacement;
            ++i;
        }
    }
    return out;
}

std::string Encode(std::string_view text, UINT codePage) {
    // UTF-8 to UTF-16 first; an invalid sequence stands for one character
    // the code page cannot hold.
    std::wstring wide;
    wide.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const int length = Utf8SequenceLength(text, i);
        if (length <= 0) {
            wide += L'\xFFFF';  // a noncharacter: no code page holds it
            ++i;
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
            continue;
        }
        wchar_t units[2];
        const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data() + i, length, units, 2);
        // A character beyond the first plane is one character the ANSI code
        // pages lack, not two halves that would each become a "?".
        if (n == 2 && codePage != CP_UTF8)
            wide += L'\xFFFF';
        else
            wide.append(units, static_cast<std::size_t>(n > 0 ? n : 0));
        i += static_cast<std::size_t>(length);
    }
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    // No best fit: a character the code page lacks becomes "?", never a
    // look-alike (a path could change meaning).
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* fallback = codePage == CP_UTF8 ? nullptr : "?";
    const int n =
        ::WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, fallback, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    ::WideCharToMultiByte(codePage, flags, wide.data(), size, out.data(), n, fallback, nullptr);
    return out;
}

// "CP932" and the like, and the names rich text uses for the others.
UINT CodePageOfName(const std::string& name) {
    if (name == "UTF-8") return CP_UTF8;
    if (name == "MACINTOSH") return 10000;
    if (name.size() > 2 && name.compare(0, 2, "CP") == 0) {
        char* end = nullptr;
        const unsigned long number = std::strtoul(name.c_str() + 2, &end, 10);
        if (*end == '\0' && number > 0 && number < 65536) return static_cast<UINT>(number);
    }
    return 0;
}

}  // namespace

std::string DecodeText(std::string_view bytes, CodePage codePage) {
    if (codePage == CodePage::Utf8) return std::string(bytes);
    return Decode(bytes, CodePageNumber(codePage));
}

std::optional<std::string> DecodeNamedCodePage(std::string_view bytes,
                                               const std::string& iconvName) {
    const UINT codePage = CodePageOfName(iconvName);
    if (codePage == 0 || !::IsValidCodePage(codePage)) return std::nullopt;
    return Decode(bytes, codePage);
}

std::string EncodeText(std::string_view text, CodePage codePage) {
    if (codePage == CodePage::Utf8) return std::string(text);
    return Encode(text, CodePageNumber(codePage));
}

}  // namespace kobaru

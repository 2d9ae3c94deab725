#include "diag/DiagnosticSeverity.h"

#include <algorithm>
#include <array>

#include "text/TextRules.h"

namespace kobaru {

namespace {

// Severity words are looked for among the first few words of the message
// only ("** SHC.exe: fatal error: ..." has it third), so a word quoted
// later in a message does not count.
constexpr int kWordsSearched = 4;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string_view SkipSeparators(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (IsBlank(text[i]) || text[i] == ':')) ++i;
    return text.substr(i);
}

// "2225 (E)" or "L2310 (W)" at the start: a message number (letters and
// digits, at least one digit), blanks, a capital letter in parentheses and
// a blank or the end of the line.
Severity VendorForm(std::string_view text) {
    std::size_t i = 0;
    bool digit = false;
    for (; i < text.size() && IsAlnum(text[i]); ++i)
        if (text[i] >= '0' && text[i] <= '9') digit = true;
    if (!digit || i == text.size() || !IsBlank(text[i])) return Severity::Unknown;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (text.size() - i < 3 || text[i] != '(' || text[i + 2] != ')') return Severity::Unknown;
    if (text.size() - i > 3 && !IsBlank(text[i + 3])) return Severity::Unknown;
    switch (text[i + 1]) {
        case 'E':
        case 'F': return Severity::Error;
        case 'W': return Severity::Warning;
        case 'I': return Severity::Other;
        default: return Severity::Unknown;
    }
}

struct Word {
    std::string_view text;
    Severity severity;
};
// Only the words that make a diagnostic less than an error need finding:
// anything else is one. "error" is among them all the same, so that a
// message such as "error: note: ..." is not taken for a note.
constexpr std::array<Word, 6> kWords{{{"error", Severity::Error},
                                      {"warning", Severity::Warning},
                                      {"警告", Severity::Warning},
                                      {"note", Severity::Other},
                                      {"remark", Severity::Other},
                                      {"info", Severity::Other}}};

// A severity word (any letter case) at the start of `text`, followed by a
// colon, or by one code and a colon as in "error C2065:" or "error 100:".
Severity WordAt(std::string_view text) {
    for (const Word& word : kWords) {
        if (text.size() <= word.text.size() ||
            !EqualsNoCase(text.substr(0, word.text.size()), word.text))
            continue;
        std::size_t i = word.text.size();
        if (text[i] == ':') return word.severity;
        if (!IsBlank(text[i])) continue;
        ++i;
        const std::size_t code = i;
        while (i < text.size() && IsAlnum(text[i])) ++i;
        if (i > code && i < text.size() && text[i] == ':') return word.severity;
    }
    return Severity::Unknown;
}

Severity GnuForm(std::string_view text) {
    std::size_t i = 0;
    for (int word = 0; word < kWordsSearched && i < text.size(); ++word) {
        const Severity found = WordAt(text.substr(i));
        if (found != Severity::Unknown) return found;
        // On to the start of the next word.
        while (i < text.size() && !IsBlank(text[i]) && text[i] != ':') ++i;
        while (i < text.size() && (IsBlank(text[i]) || text[i] == ':')) ++i;
    }
    return Severity::Unknown;
}

}  // namespace

Severity DiagnosticSeverity(std::string_view line, const ParsedDiagnostic& parsed) {
    if (parsed.result == kNoDiagnostic) return Severity::Unknown;
    const std::string_view message =
        SkipSeparators(line.substr(std::min(parsed.messageStart, line.size())));
    Severity severity = VendorForm(message);
    if (severity == Severity::Unknown) severity = GnuForm(message);
    return severity == Severity::Unknown ? Severity::Error : severity;
}

}  // namespace kobaru

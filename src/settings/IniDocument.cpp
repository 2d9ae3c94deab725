/*
 * Splits INI bytes into lines grouped by section, looks values up in them and puts them back
 * together as bytes. Each line keeps its raw bytes beside its decoded text: lookups read the text,
 * while Serialize writes the raw bytes unless they are empty, which marks a line made by
 * WriteString. Sections are found through an index of folded names, keys by scanning the section's
 * lines. FindIn applies the same rules straight to the bytes through HeaderName, KeyLineMatches
 * and ValueOf, so a rule changed outside those helpers must be changed in both paths.
 */
#include "settings/IniDocument.h"

#include <cstdint>
#include <stdexcept>

#include "text/TextRules.h"
#include "text/Utf8.h"

namespace kobaru {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Folds ASCII letters alone, leaving the bytes of multibyte UTF-8 characters intact. The index
// stores and looks up names in this form, so both sides must go through it.
std::string FoldName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// A header is a line whose first non-blank character is "["; its name runs
// to the first "]" (or the end of the line), trimmed.
std::optional<std::string_view> HeaderName(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    if (t.empty() || t.front() != '[') return std::nullopt;
    std::string_view name = t.substr(1);
    // "[ Font ] x" and "[Font" both give "Font"; text after the bracket is no part of the name.
    const std::size_t close = name.find(']');
    if (close != std::string_view::npos) name = name.substr(0, close);
    return TrimBlanks(name);
}

// The value of a key line under the reading rules (after the first "=").
std::string ValueOf(std::string_view lineText) {
    // The line must hold a "=", as KeyLineMatches ensures for the callers: without one, npos + 1
    // wraps to 0 and the whole line would become the value.
    std::string_view value = TrimBlanks(lineText.substr(lineText.find('=') + 1));
    // Blanks were trimmed before the quotes come off, so blanks inside the quotes survive. The
    // size test keeps a lone quotation mark from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(Utf8CutToChars(value, kIniValueMaxChars));
}

// Splits file bytes into lines: CR LF, LF alone and CR alone each end one, as
// Windows reads. Calls visit(raw line with terminator, line without it) for
// each; visit returns false to stop.
template <typename Visit>
void ForEachLine(std::string_view bytes, Visit visit) {
    // For "a\r\nb" the first round has stop 1 and end 3, and the second takes "b" up to the end of
    // the bytes. Empty input gives no visit, and a final terminator adds no empty line after it.
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t stop = bytes.find_first_of("\r\n", start);
        std::size_t end = bytes.size();
        if (stop == std::string_view::npos) {
            stop = bytes.size();
        } else {
            end = stop + 1;
            if (bytes[stop] == '\r' && end < bytes.size() && bytes[end] == '\n') ++end;
        }
        if (!visit(bytes.substr(start, end - start), bytes.substr(start, stop - start))) return;
        start = end;
    }
}

bool StartsWithBom(std::string_view bytes, CodePage codePage) {
    return codePage == CodePage::Utf8 && bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
}

bool KeyLineMatches(std::string_view text, std::string_view key) {
    const std::size_t eq = text.find('=');
    return eq != std::string_view::npos && EqualsNoCase(TrimBlanks(text.substr(0, eq)), key);
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool IsBlankLine(std::string_view text) { return TrimBlanks(text).empty(); }

}  // namespace

std::optional<int> ParseIniInteger(std::string_view s) {
    std::size_t i = 0;
    unsigned base = 10;
    bool negative = false;
    // "0x" alone is too short for this branch and fails below at the "x", whereas "$" alone is
    // caught by the check for missing digits.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        i = 2;
    } else if (!s.empty() && s[0] == '$') {
        base = 16;
        i = 1;
    } else if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        i = 1;
    }
    if (i == s.size()) return std::nullopt;
    // The negative limit is one larger so that -2147483648 can be read.
    const std::uint64_t limit =
        base == 16 ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    std::uint64_t value = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
        value = value * base + digit;
        // Testing after each digit keeps value within 32 bits before the next multiplication, so
        // the 64-bit sum cannot overflow however long the text is.
        if (value > limit) return std::nullopt;
    }
    if (base == 16) return static_cast<int>(static_cast<std::uint32_t>(value));
    return negative ? static_cast<int>(-static_cast<std::int64_t>(value)) : static_cast<int>(value);
}

IniDocument::IniDocument(std::string_view bytes, CodePage codePage) : codePage_(codePage) {
    // A byte order mark is no part of the first line; it is written back.
    if (StartsWithBom(bytes, codePage_)) {
        byteOrderMark_ = true;
        bytes.remove_prefix(kUtf8Bom.size());
    }
    // This section keeps back() valid below and stays out of the index, so no lookup finds a key
    // in it.
    sections_.push_back(Section{});  // the lines before the first header
    ForEachLine(bytes, [&](std::string_view raw, std::string_view content) {
        Line line;
        line.raw.assign(raw);
        line.text = DecodeText(content, codePage_);
        if (const auto name = HeaderName(line.text)) {
            Section section;
            section.hasHeader = true;
            // The name is a view into line.text, so it has to be copied before the line is moved
            // into the header.
            section.name.assign(*name);
            section.header = std::move(line);
            sections_.push_back(std::move(section));
            IndexSection(sections_.size() - 1);
        } else {
            sections_.back().body.push_back(std::move(line));
        }
        return true;
    });
}

std::optional<std::string> IniDocument::FindIn(std::string_view bytes, std::string_view section,
                                               std::string_view key, CodePage codePage) {
    if (StartsWithBom(bytes, codePage)) bytes.remove_prefix(kUtf8Bom.size());
    std::optional<std::string> found;
    enum { Before, Inside, After } where = Before;
    std::string decoded;
    ForEachLine(bytes, [&](std::string_view, std::string_view content) {
        std::string_view text = content;
        // The decoded text needs an owner that outlasts this statement, because text is just a
        // view; UTF-8 content is read in place.
        if (codePage != CodePage::Utf8) text = decoded = DecodeText(content, codePage);
        if (const auto name = HeaderName(text)) {
            // Only the first section of the name counts.
            if (where == Inside) where = After;
            if (where == Before && EqualsNoCase(*name, section)) where = Inside;
            // Once the wanted section has ended, returning false stops the pass, so a second
            // section of that name is not looked at.
            return where != After;
        }
        if (where == Inside && KeyLineMatches(text, key)) {
            found = ValueOf(text);
            return false;
        }
        return true;
    });
    return found;
}

void IniDocument::IndexSection(std::size_t index) {
    // try_emplace leaves an existing entry alone, so the first section of a name wins. Stored
    // indexes stay right because sections are appended and not removed or reordered.
    sectionIndex_.try_emplace(FoldName(sections_[index].name), index);
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const {
    const auto it = sectionIndex_.find(FoldName(name));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

const IniDocument::Line* IniDocument::FindKeyLine(const Section& section, std::string_view key) {
    for (const Line& line : section.body)
        if (KeyLineMatches(line.text, key)) return &line;
    return nullptr;
}

std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
    const Section* s = FindSection(section);
    if (!s) return std::nullopt;
    const Line* line = FindKeyLine(*s, key);
    if (!line) return std::nullopt;
    return ValueOf(line->text);
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
    auto value = Find(section, key);
    if (value) return std::move(*value);
    // Windows returns a default without its trailing blanks.
    while (!defaultValue.empty() && IsBlank(defaultValue.back())) defaultValue.remove_suffix(1);
    return std::string(defaultValue);
}

int IniDocument::ReadInteger(std::string_view section, std::string_view key,
                             int defaultValue) const {
    const auto value = Find(section, key);
    if (!value) return defaultValue;
    // Text such as "abc" gives the default as well; since ReadBool comes through here, "2" reads
    // as true and "yes" as its default.
    return ParseIniInteger(*value).value_or(defaultValue);
}

bool IniDocument::ReadBool(std::string_view section, std::string_view key,
                           bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value))
        throw std::invalid_argument("line break in an INI entry");
    Line line;
    line.text.append(key).append("=").append(value);

    const Section* found = FindSection(section);
    if (!found) {
        Section fresh;
        fresh.hasHeader = true;
        fresh.name.assign(section);
        fresh.header.text = "[" + std::string(section) + "]";
        fresh.body.push_back(std::move(line));
        sections_.push_back(std::move(fresh));
        IndexSection(sections_.size() - 1);
        return;
    }
    // FindSection returns a const pointer; its distance from the start of the vector gives the
    // element that may be changed.
    Section& s = sections_[static_cast<std::size_t>(found - sections_.data())];
    if (const Line* existing = FindKeyLine(s, key)) {
        // The new line has an empty raw, so the old spacing and quotation marks go with the old
        // line.
        s.body[static_cast<std::size_t>(existing - s.body.data())] = std::move(line);
        return;
    }
    // After the section's last non-blank line, so blank lines that separate
    // it from the next section stay where they are.
    std::size_t insertAt = s.body.size();
    while (insertAt > 0 && IsBlankLine(s.body[insertAt - 1].text)) --insertAt;
    // With a body of "A=1" and two blank lines, insertAt falls from 3 to 1 and the new line lands
    // right after "A=1".
    s.body.insert(s.body.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

void IniDocument::RemoveKey(std::string_view section, std::string_view key) {
    const Section* found = FindSection(section);
    if (!found) return;
    Section& s = sections_[static_cast<std::size_t>(found - sections_.data())];
    if (const Line* existing = FindKeyLine(s, key))
        s.body.erase(s.body.begin() + (existing - s.body.data()));
}

void IniDocument::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void IniDocument::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::string IniDocument::Serialize() const {
    std::string out;
    if (byteOrderMark_) out += kUtf8Bom;
    // Marks the end of the byte order mark, which must not be taken for an unterminated line by
    // the test below.
    const std::size_t start = out.size();
    auto emit = [&](const Line& line) {
        // A last line read without terminator gets one once something follows.
        if (out.size() > start && out.back() != '\n' && out.back() != '\r') out += "\r\n";
        // A line that was read has at least its terminator or one character, so raw is empty just
        // for lines made by WriteString.
        if (!line.raw.empty()) {
            out += line.raw;
        } else {
            out += EncodeText(line.text, codePage_);
            out += "\r\n";
        }
    };
    for (const Section& section : sections_) {
        if (section.hasHeader) emit(section.header);
        for (const Line& line : section.body) emit(line);
    }
    return out;
}

}  // namespace kobaru

#pragma once
// An INI text in memory with the reading and update rules of the program's
// settings and project files.
//
// Reading: section and key names match without regard to letter case (the
// first section and the first key of a name count); a value is the text
// after the first "=", blanks (spaces, tabs) trimmed, one enclosing pair of
// the same quotation mark, double or single, removed, cut to 2047
// characters; lines before the first section, lines without "=" and unknown
// lines are kept but carry no values. Lines may end in CR LF, LF alone or CR
// alone, as Windows reads them. A UTF-8 byte order mark at the start is
// skipped on reading and kept on writing. A missing key gives the default
// text without its trailing blanks, as Windows returns it.
//
// Updating: a key is replaced in place, a new key goes after the last
// non-blank line of its section, a new section goes to the end of the text;
// every line that is not replaced keeps its bytes. Lines written here end in
// CR LF.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/TextCodec.h"

namespace kobaru {

// The UTF-8 byte order mark.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The longest value a read returns, in characters.
inline constexpr std::size_t kIniValueMaxChars = 2047;

// An integer value: decimal with an optional sign, or hexadecimal after "0x"
// or "0X" followed by at least one more character, or after "$". Decimal
// must fit a 32-bit int; hexadecimal takes up to 8 digits as a 32-bit
// pattern ("$FFFFFFFF" is -1), as colours are stored. nullopt otherwise.
std::optional<int> ParseIniInteger(std::string_view text);

class IniDocument {
public:
    IniDocument() = default;
    // Parses file bytes stored in codePage; any bytes are accepted.
    explicit IniDocument(std::string_view bytes, CodePage codePage = kSystemCodePage);

    // The value under the reading rules, nullopt when section or key is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    // What Find gives on the document of these bytes, found in one pass over
    // them without building the document: memory of the order of one line,
    // so a large file can be judged by one key before it is read whole.
    static std::optional<std::string> FindIn(std::string_view bytes, std::string_view section,
                                             std::string_view key,
                                             CodePage codePage = kSystemCodePage);

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // An invalid or missing integer gives the default.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // Read as an integer with default 1 or 0; true when not 0.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // The value is written whole, whatever its length. A section, key or
    // value holding CR or LF cannot be stored in a line and throws
    // std::invalid_argument without changing anything.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    // Removes the first line of that key from its section; a missing key or
    // section is left as it is.
    void RemoveKey(std::string_view section, std::string_view key);

    // The text as file bytes in the document's code page. Unchanged lines are
    // returned exactly as they were read.
    std::string Serialize() const;

    CodePage codePage() const { return codePage_; }

private:
    struct Line {
        std::string raw;   // bytes as read, terminator included; "" for new lines
        std::string text;  // UTF-8, without terminator
    };
    struct Section {
        bool hasHeader = false;  // false only for the lines before the first header
        std::string name;        // as in the header, trimmed
        Line header;
        std::vector<Line> body;
    };

    const Section* FindSection(std::string_view name) const;
    static const Line* FindKeyLine(const Section& section, std::string_view key);
    void IndexSection(std::size_t index);

    CodePage codePage_ = kSystemCodePage;
    bool byteOrderMark_ = false;
    std::vector<Section> sections_;
    // Lower-cased name -> index of the first section of that name.
    std::unordered_map<std::string, std::size_t> sectionIndex_;
};

}  // namespace kobaru

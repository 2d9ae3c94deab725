/*
 * Turns the text of a subcommand file into keyword and value entries, and picks from them the
 * files a link reads. ReadSubcommandFile loads the text and passes it to ParseSubcommands;
 * LinkerSubcommandInputs then works on the resulting entries, splitting their values with
 * SplitList. Unknown keywords are kept by the parser, so judging them is left to the caller.
 */
#include "make/SubcommandFile.h"

#include <cctype>

#include "platform/FileSystem.h"
#include "text/PathRules.h"

namespace kobaru {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The CR is trimmed only at the back, where splitting at LF leaves it in files with CR LF line
    // ends.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::vector<Subcommand> ParseSubcommands(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    std::vector<Subcommand> result;
    int number = 0;
    // An empty text still gets one pass, which finds a blank line and adds nothing. A final LF
    // starts no further line.
    while (!text.empty() || number == 0) {
        ++number;
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        line = Trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        // One dash at most is dropped: "--x" gives the keyword "-x".
        if (line.front() == '-') line.remove_prefix(1);

        std::size_t end = 0;
        // The keyword ends at the first "=" or blank. For "-Include = a b" it is "include"; the
        // rest, "= a b", loses its "=" and gives the value "a b".
        while (end < line.size() && line[end] != '=' && line[end] != ' ' && line[end] != '\t')
            ++end;
        Subcommand entry;
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes above 0x7F can be.
        for (char c : line.substr(0, end))
            entry.keyword += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string_view rest = Trim(line.substr(end));
        if (!rest.empty() && rest.front() == '=') rest = Trim(rest.substr(1));
        entry.value = std::string(rest);
        entry.line = number;
        result.push_back(std::move(entry));
    }
    return result;
}

std::optional<std::vector<Subcommand>> ReadSubcommandFile(const std::string& path) {
    const std::optional<std::string> text = ReadFileContents(path);
    if (!text) return std::nullopt;
    return ParseSubcommands(*text);
}

std::vector<std::string> SplitList(std::string_view value) {
    std::vector<std::string> items;
    while (true) {
        const std::size_t comma = value.find(',');
        // Without a further comma, substr takes the whole rest, so the last item is handled before
        // the loop ends: "a,, b c" gives "a" and "b c".
        const std::string_view item = Trim(value.substr(0, comma));
        if (!item.empty()) items.emplace_back(item);
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return items;
}

std::string LinkerObjectFile(const std::string& name) {
    return ExtensionPart(name).empty() ? name + ".obj" : name;
}

std::vector<std::string> LinkerSubcommandInputs(const std::vector<Subcommand>& entries) {
    std::vector<std::string> objects;
    std::vector<std::string> libraries;
    for (const Subcommand& entry : entries) {
        if (entry.keyword == "input") {
            for (const std::string& name : SplitList(entry.value))
                objects.push_back(LinkerObjectFile(name));
        } else if (entry.keyword == "library") {
            for (std::string& name : SplitList(entry.value)) libraries.push_back(std::move(name));
        }
    }
    // Libraries follow all objects even when a "library" line comes before an "input" line; within
    // each group the file's order stays.
    objects.insert(objects.end(), libraries.begin(), libraries.end());
    return objects;
}

}  // namespace kobaru

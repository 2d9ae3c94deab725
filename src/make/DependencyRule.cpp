#include "make/DependencyRule.h"

namespace kobaru {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The rule's logical lines: a backslash at the end of a line joins the next.
std::vector<std::string> LogicalLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        if (!line.empty() && line.back() == '\\') {
            current.append(line.substr(0, line.size() - 1));
            current += ' ';
            continue;
        }
        current.append(line);
        lines.push_back(std::move(current));
        current.clear();
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

// The colon that ends the targets: the first one that is not escaped and is
// followed by a blank or the end of the line.
std::size_t TargetsEnd(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;
            continue;
        }
        if (line[i] == ':' && (i + 1 == line.size() || IsBlank(line[i + 1]))) return i;
    }
    return std::string::npos;
}

void AppendWords(const std::string& text, std::vector<std::string>& words) {
    std::string word;
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsBlank(c)) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\\' && i + 1 < text.size() && (IsBlank(text[i + 1]) || text[i + 1] == '#')) {
            word += text[++i];
        } else if (c == '$' && i + 1 < text.size() && text[i + 1] == '$') {
            word += '$';
            ++i;
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(std::move(word));
}

}  // namespace

std::optional<std::vector<std::string>> ParseDependencyRule(std::string_view text) {
    // No file name holds a NUL: a binary file.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    std::vector<std::string> prerequisites;
    bool sawRule = false;
    for (const std::string& line : LogicalLines(text)) {
        std::size_t first = 0;
        while (first < line.size() && IsBlank(line[first])) ++first;
        if (first == line.size() || line[first] == '#') continue;
        const std::size_t colon = TargetsEnd(line);
        // A line that is neither blank, a comment nor a rule: not our file.
        if (colon == std::string::npos || colon == first) return std::nullopt;
        sawRule = true;
        AppendWords(line.substr(colon + 1), prerequisites);
    }
    if (!sawRule || prerequisites.empty()) return std::nullopt;
    return prerequisites;
}

}  // namespace kobaru

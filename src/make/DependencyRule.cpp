#include "make/DependencyRule.h"

namespace kobaru {

namespace {

// The blanks that separate names.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The white space GNU make skips before a name.
bool IsSpace(char c) { return IsBlank(c) || (c >= '\n' && c <= '\r'); }

// The number of backslashes that end `text`.
std::size_t TrailingBackslashes(std::string_view text) {
    std::size_t count = 0;
    while (count < text.size() && text[text.size() - 1 - count] == '\\') ++count;
    return count;
}

// The logical lines of the text: a line that ends in an odd number of
// backslashes takes the next one in, the LF kept between them for
// JoinContinuedLines to resolve. A CR before an LF is dropped.
std::vector<std::string> LogicalLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        const bool broken = end != std::string_view::npos;
        if (!broken) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (broken && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        current.append(line);
        // The count stops at the LF of an earlier join: only this line's
        // backslashes are counted.
        if (broken && TrailingBackslashes(current) % 2 == 1) {
            current += '\n';
            continue;
        }
        lines.push_back(std::move(current));
        current.clear();
    }
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

// Resolves the line breaks LogicalLines kept: the 2n+1 backslashes before
// each become n, and the break with the blanks around it one blank (the
// blanks before it stay when a backslash is kept, which then quotes the
// blank that replaces the break).
std::string JoinContinuedLines(std::string_view line) {
    std::string out;
    std::size_t in = 0;
    for (std::size_t lf = line.find('\n'); lf != std::string_view::npos; lf = line.find('\n', in)) {
        const std::string_view piece = line.substr(in, lf - in);
        const std::size_t backslashes = TrailingBackslashes(piece);
        out.append(piece.substr(0, piece.size() - backslashes));
        out.append(backslashes / 2, '\\');
        if (backslashes / 2 == 0)
            while (!out.empty() && IsBlank(out.back())) out.pop_back();
        out += ' ';
        in = lf + 1;
        while (in < line.size() && IsBlank(line[in])) ++in;
    }
    out.append(line.substr(in));
    return out;
}

// The colon that ends the targets: the first one that is not escaped and is
// followed by white space or the end of the line, so that a drive letter or
// a colon inside a name does not end them.
std::size_t TargetsEnd(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;
            continue;
        }
        if (line[i] == ':' && (i + 1 == line.size() || IsSpace(line[i + 1]))) return i;
    }
    return std::string::npos;
}

// Every "$" is half of a "$$": any other is a variable of some makefile.
bool OnlyDoubledDollars(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '$') continue;
        if (i + 1 == line.size() || line[i + 1] != '$') return false;
        ++i;
    }
    return true;
}

// A name without its leading "./" (and the slashes after it), as GNU make
// takes it; a name that would be left empty is "./".
std::string WithoutLeadingDot(std::string name) {
    std::size_t start = 0;
    while (name.size() - start > 2 && name[start] == '.' && name[start + 1] == '/') {
        start += 2;
        while (start < name.size() && name[start] == '/') ++start;
    }
    if (start == name.size()) return "./";
    return name.substr(start);
}

// The names of a prerequisite list, unquoted, appended to `names`.
void AppendNames(std::string_view list, std::vector<std::string>& names) {
    while (!list.empty() && IsSpace(list.front())) list.remove_prefix(1);
    while (!list.empty() && IsSpace(list.back())) list.remove_suffix(1);
    std::string name;
    bool inName = false;
    const auto endName = [&] {
        if (inName) names.push_back(WithoutLeadingDot(std::move(name)));
        name.clear();
        inName = false;
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        // A blank ends a name; a name starts after any white space.
        if (IsBlank(c) || (!inName && IsSpace(c))) {
            endName();
            continue;
        }
        inName = true;
        if (c == '$') {
            name += '$';  // the first of "$$"
            ++i;
        } else if (c == '\\') {
            std::size_t run = 1;
            while (i + run < list.size() && list[i + run] == '\\') ++run;
            const char next = i + run < list.size() ? list[i + run] : '\0';
            if (IsBlank(next) || next == '#' || next == ':' || next == '|') {
                // Each pair of backslashes is one; an odd one out quotes
                // the character, which only a blank needs here.
                name.append(run / 2, '\\');
                i += run;
                if (!IsBlank(next) || run % 2 == 1)
                    name += next;
                else
                    endName();
            } else {
                name.append(run, '\\');
                i += run - 1;
            }
        } else {
            name += c;
        }
    }
    endName();
}

}  // namespace

std::optional<std::vector<std::string>> ParseDependencyRule(std::string_view text) {
    // No file name holds a NUL: a binary file.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    std::vector<std::string> prerequisites;
    bool sawRule = false;
    for (const std::string& logical : LogicalLines(text)) {
        // A line that starts with a tab after a rule is one of its commands.
        if (sawRule && !logical.empty() && logical.front() == '\t') continue;
        const std::string line = JoinContinuedLines(logical);
        std::size_t first = 0;
        while (first < line.size() && IsSpace(line[first])) ++first;
        if (first == line.size() || line[first] == '#') continue;
        if (!OnlyDoubledDollars(line)) return std::nullopt;
        const std::size_t colon = TargetsEnd(line);
        // A line that is neither blank, a comment nor a rule (a command
        // before any rule among them): not our file.
        if (colon == std::string::npos || colon == first || logical.front() == '\t')
            return std::nullopt;
        sawRule = true;
        AppendNames(std::string_view(line).substr(colon + 1), prerequisites);
    }
    if (!sawRule || prerequisites.empty()) return std::nullopt;
    return prerequisites;
}

}  // namespace kobaru

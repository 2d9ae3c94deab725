// Any bytes read as a dependency file: no crash, names that are never empty
// and never hold a line break, and CR LF line ends read as LF ones. The same
// bytes cut at NUL into file names and written the way GCC's -MD writes them
// read back as exactly those names, whatever blanks, backslashes, "#" and
// "$" they hold and wherever the lines are continued.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "make/DependencyRule.h"

using kobaru::ParseDependencyRule;
using Names = std::vector<std::string>;

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A name as GCC's -MD writes it: a blank gets a backslash, and so does
// every backslash right before it; "#" gets a backslash, "$" is doubled.
std::string GccQuoted(std::string_view name) {
    std::string out;
    std::size_t backslashes = 0;
    for (const char c : name) {
        if (c == '\\') {
            ++backslashes;
            out += c;
            continue;
        }
        if (IsBlank(c)) {
            out.append(backslashes, '\\');
            out += '\\';
        } else if (c == '#') {
            out += '\\';
        } else if (c == '$') {
            out += '$';
        }
        backslashes = 0;
        out += c;
    }
    return out;
}

// The names GCC's quoting writes so that they read back as they are: the
// others (a line break in a name, a trailing backslash, backslashes that GNU
// make takes as quoting ":" or "|", a leading "./" that make drops) read
// otherwise in GNU make too.
bool ReadsBackWhole(std::string_view name) {
    if (name.empty() || name.back() == '\\' || name.starts_with("./")) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '\n' || c == '\r' || c == '\v' || c == '\f') return false;
        if (i == 0 || name[i - 1] != '\\') continue;
        if (c == ':' || c == '|') return false;
        if (c == '#' && i >= 2 && name[i - 2] == '\\') return false;
    }
    return true;
}

void CheckNames(const std::optional<Names>& names) {
    if (!names) return;
    for (const std::string& name : *names)
        if (name.empty() || name.find('\n') != std::string::npos) std::abort();
}

std::string WithCrLf(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::optional<Names> read = ParseDependencyRule(bytes);
    CheckNames(read);
    if (bytes.find('\r') == std::string_view::npos && ParseDependencyRule(WithCrLf(bytes)) != read)
        std::abort();

    // The names, and how GCC's lines are laid out, taken from the bytes.
    Names names;
    for (std::size_t start = 0; start <= bytes.size();) {
        std::size_t end = bytes.find('\0', start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view name = bytes.substr(start, end - start);
        if (ReadsBackWhole(name)) names.emplace_back(name);
        start = end + 1;
    }
    // The last name is a plain one, as a name that ends in a blank does not
    // read back at the end of a line (see below).
    names.push_back("main.c");
    const std::size_t layout = std::hash<std::string_view>{}(bytes);

    const std::string lineEnd = layout & 1 ? "\r\n" : "\n";
    std::string rule = "main.obj:";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // GCC wraps long lines so. GNU make drops the blanks before the line
        // break, an escaped one that ends a name too: such a name reads back
        // only with another after it on its line.
        const bool afterBlank = i > 0 && IsBlank(names[i - 1].back());
        if (!afterBlank && (layout >> (2 + i % 60) & 1)) rule += " \\" + lineEnd;
        rule += ' ' + GccQuoted(names[i]);
    }
    rule += lineEnd;
    // -MP's empty rules, one for each name, name nothing more.
    if (layout & 2)
        for (const std::string& name : names) rule += lineEnd + GccQuoted(name) + ":" + lineEnd;

    if (ParseDependencyRule(rule) != names) std::abort();
    return 0;
}

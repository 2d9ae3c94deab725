/*
 * Turns a breakpoint list into tab-separated text and back. Reading goes line by line through
 * ReadLine, which returns nothing for a line that does not parse, so the heading and malformed
 * lines drop out without an error. Writing shortens paths inside the project folder and reading
 * joins them to the folder again, so both directions need the same folder unless the project has
 * moved.
 */
#include "debug/BreakpointFile.h"

#include <optional>

#include "platform/FileSystem.h"
#include "text/PathRules.h"

namespace kobaru {

namespace {

constexpr std::string_view kHeading = "; Kobaru breakpoints";

bool IsAbsolute(std::string_view path) {
    if (NativePathStyle == PathStyle::Windows)
        return path.size() > 2 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    return !path.empty() && path[0] == '/';
}

std::optional<Breakpoint> ReadLine(std::string_view line, const std::string& projectFolder) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t tab = line.find('\t');
    // The heading has no tab and is dropped here. At most nine digits pass, so the largest number,
    // 999999999, fits a 32-bit int and the sum below cannot overflow; a tab with no path after it
    // is refused too.
    if (tab == std::string_view::npos || tab == 0 || tab > 9 || tab + 1 == line.size())
        return std::nullopt;
    int number = 0;
    for (const char c : line.substr(0, tab)) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number <= 0) return std::nullopt;
    Breakpoint breakpoint;
    breakpoint.line = number;
    breakpoint.file = std::string(line.substr(tab + 1));
    if (!IsAbsolute(breakpoint.file))
        breakpoint.file = JoinWithSeparatorIfNeeded(projectFolder, breakpoint.file);
    return breakpoint;
}

}  // namespace

std::string BreakpointFileOf(const std::string& projectFile) {
    if (projectFile.empty()) return "";
    return ChangeExtension(projectFile, ".brk");
}

std::vector<Breakpoint> ReadBreakpointText(std::string_view text,
                                           const std::string& projectFolder) {
    std::vector<Breakpoint> breakpoints;
    // A UTF-8 byte order mark would otherwise stand before the first digit and make ReadLine
    // refuse the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (const std::optional<Breakpoint> breakpoint = ReadLine(line, projectFolder))
            breakpoints.push_back(*breakpoint);
    }
    return breakpoints;
}

std::vector<Breakpoint> ReadBreakpointFile(const std::string& path,
                                           const std::string& projectFolder) {
    const std::optional<std::string> text = ReadFileContents(path);
    if (!text) return {};
    return ReadBreakpointText(*text, projectFolder);
}

std::string BreakpointFileText(const std::string& projectFolder,
                               const std::vector<Breakpoint>& breakpoints) {
    // Made by the same join that ReadLine uses, so reading puts back exactly what is cut off here.
    const std::string prefix = JoinWithSeparatorIfNeeded(projectFolder, "");
    std::string text(kHeading);
    text.push_back('\n');
    for (const Breakpoint& breakpoint : breakpoints) {
        // A path the line form cannot hold is not kept.
        if (breakpoint.file.find_first_of("\r\n") != std::string::npos || breakpoint.line <= 0)
            continue;
        // With / paths and the prefix /p/, /p/a.c is written as a.c, but /p//a.c stays whole: its
        // rest, /a.c, would read back as absolute.
        std::string file = breakpoint.file;
        // Relative only when it reads back as the same path.
        if (!prefix.empty() && file.size() > prefix.size() && file.starts_with(prefix) &&
            !IsAbsolute(std::string_view(file).substr(prefix.size())))
            file.erase(0, prefix.size());
        text += std::to_string(breakpoint.line) + "\t" + file + "\n";
    }
    return text;
}

void WriteBreakpointFile(const std::string& path, const std::string& projectFolder,
                         const std::vector<Breakpoint>& breakpoints) {
    if (breakpoints.empty()) {
        RemoveFile(path);
        return;
    }
    ReplaceFileContents(path, BreakpointFileText(projectFolder, breakpoints));
}

}  // namespace kobaru

#include "lists/FitPathToWidth.h"

namespace kobaru {

namespace {

// Removes the first folder of `dir` and marks the cut with "...": a leading
// separator stays, an earlier "..." mark is replaced rather than stacked.
void CutFirstFolder(std::string& dir, char sep, const std::string& ellipsis) {
    const bool rooted = !dir.empty() && dir.front() == sep;
    if (rooted) dir.erase(0, 1);
    if (dir.compare(0, ellipsis.size(), ellipsis) == 0) dir.erase(0, ellipsis.size());
    const std::size_t first = dir.find(sep);
    if (first != std::string::npos)
        dir = ellipsis + dir.substr(first + 1);
    else
        dir.clear();
    if (rooted) dir.insert(dir.begin(), sep);
}

}  // namespace

std::string FitPathToWidth(const std::string& path, const TextWidthMeasure& measure, int maxWidth,
                           PathStyle style) {
    const char sep = PathSeparator(style);
    const std::string ellipsis = std::string("...") + sep;              // "...\"
    const std::string rootedEllipsis = std::string(1, sep) + ellipsis;  // "\...\"

    // Folder marks are ASCII, so byte positions never fall inside a UTF-8
    // character.
    const std::size_t mark = LastFolderMark(path, style);
    std::string dir = mark == std::string::npos ? std::string() : path.substr(0, mark + 1);
    const std::string name = mark == std::string::npos ? path : path.substr(mark + 1);
    std::string drive;
    if (style == PathStyle::Windows && dir.size() >= 2 && dir[1] == ':') {
        drive = dir.substr(0, 2);
        dir.erase(0, 2);
    }
    std::string result = path;
    while ((!dir.empty() || !drive.empty()) && measure(result) > maxWidth) {
        if (dir == rootedEllipsis) {
            drive.clear();
            dir = ellipsis;
        } else if (dir == std::string(1, sep)) {
            // A bare root has no folder to cut and would be "cut" forever
            // without change; nothing shorter than the name is left.
            drive.clear();
            dir.clear();
        } else if (dir.empty()) {
            drive.clear();
        } else {
            CutFirstFolder(dir, sep, ellipsis);
        }
        result = drive + dir + name;
    }
    return result;
}

}  // namespace kobaru

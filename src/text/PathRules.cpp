/*
 * Splits and rebuilds path texts by searching for marks. Folder, name and extension all rest on
 * the position of the last folder mark, so they agree on where the name begins. Results are new
 * strings and do not depend on the argument's lifetime.
 */
#include "text/PathRules.h"

namespace kobaru {

char PathSeparator(PathStyle style) { return style == PathStyle::Windows ? '\\' : '/'; }

std::size_t LastFolderMark(std::string_view path, PathStyle style) {
    // In UTF-8 no byte of a multi-byte character equals an ASCII mark, so a
    // plain byte search never stops inside a character.
    return style == PathStyle::Windows ? path.find_last_of("\\:") : path.find_last_of('/');
}

std::string FolderPart(std::string_view path, PathStyle style) {
    const std::size_t mark = LastFolderMark(path, style);
    // A bare name has no folder; joining onto this empty result adds no separator, so the path
    // stays relative.
    if (mark == std::string_view::npos) return {};
    if (style == PathStyle::Windows) {
        // "C:\name" keeps "C:\", "\name" keeps "\"; "C:name" gives "C:" (a colon
        // is never dropped, only a backslash that does not end a root).
        if (path[mark] == ':') return std::string(path.substr(0, mark + 1));
        if (mark == 0 || path[mark - 1] == ':') return std::string(path.substr(0, mark + 1));
        // "C:\src\main.c" has its last mark at 6 and gives "C:\src".
        return std::string(path.substr(0, mark));
    }
    if (mark == 0) return "/";
    return std::string(path.substr(0, mark));
}

std::string FileNamePart(std::string_view path, PathStyle style) {
    const std::size_t mark = LastFolderMark(path, style);
    // A path that ends in a mark gives "", since substr accepts a start equal to the size.
    return std::string(mark == std::string_view::npos ? path : path.substr(mark + 1));
}

namespace {
std::size_t ExtensionStart(std::string_view path, PathStyle style) {
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos) return std::string_view::npos;
    const std::size_t mark = LastFolderMark(path, style);
    // A dot before the mark belongs to a folder: in "a.b/c" the dot is at 1 and the mark at 3, so
    // there is no extension. A leading dot in the name does count, which makes ".profile" all
    // extension.
    if (mark != std::string_view::npos && dot < mark) return std::string_view::npos;
    return dot;
}
}  // namespace

std::string ExtensionPart(std::string_view path, PathStyle style) {
    const std::size_t dot = ExtensionStart(path, style);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string ChangeExtension(std::string_view path, std::string_view newExt, PathStyle style) {
    std::string result(RemoveExtension(path, style));
    // The new extension must bring its own dot: "b.c" with ".ini" becomes "b.ini".
    result += newExt;
    return result;
}

std::string RemoveExtension(std::string_view path, PathStyle style) {
    const std::size_t dot = ExtensionStart(path, style);
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string JoinWithSeparatorIfNeeded(std::string_view folder, std::string_view name,
                                      PathStyle style) {
    std::string result(folder);
    const char sep = PathSeparator(style);
    // The empty test has to come first, because back() on an empty string is undefined.
    if (!result.empty() && result.back() != sep) result += sep;
    result += name;
    return result;
}

}  // namespace kobaru

#pragma once
// Path rules shared by every subsystem. Paths are plain texts: nothing here
// touches the file system, and joining is concatenation, so a root joined with
// a separator and a name keeps the doubled separator ("C:\" + "\asmsh").
//
// Two styles: Windows ("\" and ":" end the folder part, a drive root such as
// "C:\" keeps its backslash) and POSIX ("/" only, the root "/" keeps its slash).
// The program uses the native style; tests use both.
#include <string>
#include <string_view>

namespace kobaru {

enum class PathStyle { Windows, Posix };

// The style of the platform the program runs on.
constexpr PathStyle NativePathStyle =
#ifdef _WIN32
    PathStyle::Windows;
#else
    PathStyle::Posix;
#endif

// The separator put between a folder and a name in this style ("\" or "/").
char PathSeparator(PathStyle style = NativePathStyle);

// Position of the last character that ends a folder part ("\" or ":" for
// Windows, "/" for POSIX), or npos.
std::size_t LastFolderMark(std::string_view path, PathStyle style = NativePathStyle);

// The text before the last folder mark, without a trailing separator, except
// that a root keeps it ("C:\", "/"). "" when the path has no folder mark.
std::string FolderPart(std::string_view path, PathStyle style = NativePathStyle);

// The text after the last folder mark.
std::string FileNamePart(std::string_view path, PathStyle style = NativePathStyle);

// From the last "." after the last folder mark, dot included; else "".
std::string ExtensionPart(std::string_view path, PathStyle style = NativePathStyle);

// Replaces the extension, or appends newExt when there is none.
std::string ChangeExtension(std::string_view path, std::string_view newExt,
                            PathStyle style = NativePathStyle);

// The path with its extension (and dot) removed; unchanged without one.
std::string RemoveExtension(std::string_view path, PathStyle style = NativePathStyle);

// folder + separator + name, unless folder is "" or already ends in the
// separator. Used where the rules say "append a backslash unless ...".
std::string JoinWithSeparatorIfNeeded(std::string_view folder, std::string_view name,
                                      PathStyle style = NativePathStyle);

}  // namespace kobaru

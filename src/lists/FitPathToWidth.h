#pragma once
// Shortens a path for a list entry until it fits a width: leading folders are
// replaced by "..." one at a time, then the drive goes, and the file name is
// never cut. The caller measures text in its own font through `measure`, so
// this stays free of any window system.
#include <functional>
#include <string>

#include "text/PathRules.h"

namespace kobaru {

using TextWidthMeasure = std::function<int(const std::string&)>;

// C:\Work\Proj\src\main.c narrows to C:\...\Proj\src\main.c, C:\...\src\main.c,
// C:\...\main.c, ...\main.c and main.c; a POSIX path /home/u/src/main.c to
// /.../u/src/main.c and so on. Returns the first form no wider than
// maxWidth, or the bare file name when nothing is left to cut.
std::string FitPathToWidth(const std::string& path, const TextWidthMeasure& measure, int maxWidth,
                           PathStyle style = NativePathStyle);

}  // namespace kobaru

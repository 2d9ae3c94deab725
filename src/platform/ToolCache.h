#pragma once
// The cache of the tool chain parts that scripts build from Debian's sources
// (the full compiler, the C library, the simulator): KOBARU_CACHE_DIR, else
// XDG_CACHE_HOME/kobaru, else ~/.cache/kobaru. Each part lives in a folder
// named after it, a link to its newest finished build, which the build
// marks complete last.
#include <string>

namespace kobaru {

// "" when no variable names a home for it.
std::string ToolCacheFolder();

// CACHE/<part> when its build is complete, else "".
std::string CompleteCachedPart(const std::string& part);

}  // namespace kobaru

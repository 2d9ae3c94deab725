/*
 * Picks the cache folder from the first of three environment variables that has a non-empty value,
 * and answers a part's folder there only when its completion marker exists.
 */
#include "platform/ToolCache.h"

#include "platform/FileSystem.h"
#include "platform/ProcessEnvironment.h"

namespace kobaru {

namespace {

// Makes an unset variable look like an empty one, so both fall through to the next choice.
std::string VariableValue(const char* name) { return ProcessVariable(name).value_or(""); }

}  // namespace

std::string ToolCacheFolder() {
    if (std::string dir = VariableValue("KOBARU_CACHE_DIR"); !dir.empty()) return dir;
    if (std::string xdg = VariableValue("XDG_CACHE_HOME"); !xdg.empty()) return xdg + "/kobaru";
    if (std::string home = VariableValue("HOME"); !home.empty()) return home + "/.cache/kobaru";
    return "";
}

std::string CompleteCachedPart(const std::string& part) {
    const std::string cache = ToolCacheFolder();
    if (cache.empty()) return "";
    const std::string folder = cache + "/" + part;
    return FileExists(folder + "/.kobaru-complete") ? folder : "";
}

}  // namespace kobaru

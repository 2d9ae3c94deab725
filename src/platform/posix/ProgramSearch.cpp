/*
 * Finds the file a bare program name stands for: the first executable regular file of that name in
 * the absolute folders of PATH, taken in order.
 */
#include "platform/ProgramSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace kobaru {

namespace {

std::string SearchPath() {
    if (const char* path = std::getenv("PATH")) return path;
    std::string fallback(::confstr(_CS_PATH, nullptr, 0), '\0');
    if (fallback.empty()) return "/usr/bin:/bin";
    ::confstr(_CS_PATH, fallback.data(), fallback.size());
    // confstr counts the terminating null: for "/bin" it reports 5, and 4 characters are kept.
    fallback.resize(fallback.size() - 1);
    return fallback;
}

}  // namespace

bool IsExecutableFile(const std::string& path) {
    struct stat st;
    // Folders usually carry execute permission too, so access alone would accept one.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string FindProgramOnPath(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) return {};
    const std::string folders = SearchPath();
    std::size_t start = 0;
    // With "/a:/b" (size 5) the entries start at 0 and 3; start then becomes 6 and ends the loop.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty() || folder.front() != '/') continue;
        std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
        if (IsExecutableFile(candidate)) return candidate;
    }
    return {};
}

std::string ProgramFile(const std::string& path) { return path; }

}  // namespace kobaru

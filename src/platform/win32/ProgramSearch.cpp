#include "platform/ProgramSearch.h"

#include "platform/FileSystem.h"
#include "platform/ProcessEnvironment.h"

namespace kobaru {

namespace {

// A drive path ("C:\...") or a network path ("\\server\..."); anything else
// is relative to a current folder.
bool IsAbsoluteFolder(const std::string& folder) {
    if (folder.size() >= 3 && folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/'))
        return true;
    return folder.size() >= 2 && (folder[0] == '\\' || folder[0] == '/') && folder[0] == folder[1];
}

}  // namespace

// Windows keeps no permission to run: whether a file starts is decided by
// its content when it is started.
bool IsExecutableFile(const std::string& path) { return FileExists(path); }

// The first file of that name found in a folder of PATH is the program.
std::string FindProgramOnPath(const std::string& name) {
    if (name.empty() || name.find_first_of("\\/:") != std::string::npos) return {};
    const std::string folders = ProcessVariable("PATH").value_or("");
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(';', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        start = end + 1;
        // A folder with a ";" in its name is written in quotes.
        if (folder.size() >= 2 && folder.front() == '"' && folder.back() == '"')
            folder = folder.substr(1, folder.size() - 2);
        if (folder.empty() || !IsAbsoluteFolder(folder)) continue;
        const char last = folder.back();
        const std::string candidate = folder + (last == '\\' || last == '/' ? "" : "\\") + name;
        if (FileExists(candidate)) return candidate;
    }
    return {};
}

std::string ProgramFile(const std::string& path) {
    const std::size_t name = path.find_last_of("\\/:");
    const std::size_t dot = path.rfind('.');
    const bool hasExtension = dot != std::string::npos && (name == std::string::npos || dot > name);
    return hasExtension ? path : path + ".exe";
}

}  // namespace kobaru

/*
 * Builds the command line that opens a folder in Windows Explorer, or Explorer alone when no
 * folder is given.
 */
#include "platform/FileBrowser.h"

#include "platform/win32/WideText.h"

namespace kobaru {

std::vector<std::string> FileBrowserArgv(const std::string& folder, const std::string&) {
    wchar_t windows[MAX_PATH] = {};
    const UINT n = ::GetWindowsDirectoryW(windows, MAX_PATH);
    // A too small buffer makes n the size needed, not a length.
    std::string explorer = Utf8Of(std::wstring_view(windows, n < MAX_PATH ? n : 0));
    explorer += "\\Explorer.exe";
    if (folder.empty()) return {explorer};
    return {explorer, folder};
}

}  // namespace kobaru

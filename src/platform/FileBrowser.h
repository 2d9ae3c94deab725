#pragma once
// The desktop's file browser (posix/ and win32/ implement it).
#include <string>
#include <vector>

namespace kobaru {

// The program and arguments that open the file browser on `folder`, to be
// started without a shell. POSIX: "xdg-open" and the folder, homeFolder
// when the folder is empty; a relative folder beginning with "-" gets "./" in
// front so that it cannot be taken for an option. Windows: the Windows
// folder's Explorer.exe and the folder, or no argument at all when the
// folder is empty (its default view).
std::vector<std::string> FileBrowserArgv(const std::string& folder, const std::string& homeFolder);

}  // namespace kobaru

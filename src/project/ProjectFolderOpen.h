#pragma once
// Opening the project file's folder in the desktop's file browser.
#include <string>
#include <vector>

namespace kobaru {

// The program and arguments to start, never through a shell: "xdg-open" and
// the folder of projectFile (not WorkDir), passed as one argument however many
// blanks it holds; homeFolder when the project has no file or its file has no
// folder part. A folder beginning with "-" gets "./" in front so that it
// cannot be taken for an option.
std::vector<std::string> ProjectFolderBrowserArgv(const std::string& projectFile,
                                                  const std::string& homeFolder);

}  // namespace kobaru

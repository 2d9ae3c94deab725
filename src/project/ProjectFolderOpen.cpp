#include "project/ProjectFolderOpen.h"

#include "text/PathRules.h"

namespace kobaru {

std::vector<std::string> ProjectFolderBrowserArgv(const std::string& projectFile,
                                                  const std::string& homeFolder) {
    std::string folder = FolderPart(projectFile);
    if (folder.empty()) folder = homeFolder;
    if (!folder.empty() && folder.front() == '-') folder.insert(0, "./");
    return {"xdg-open", folder};
}

}  // namespace kobaru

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

std::string BrowserNotStartedNotice(const std::string& program) {
    return program + " を起動できません。フォルダを開くには " + program +
           " (xdg-utils) をインストールしてください";
}

bool OpenProjectFolder(const std::string& projectFile, const std::string& homeFolder,
                       IProgramStarter& starter, IUserPort& user) {
    const std::vector<std::string> argv = ProjectFolderBrowserArgv(projectFile, homeFolder);
    if (starter.StartDetached(argv.front(), {argv.begin() + 1, argv.end()}, "")) return true;
    user.Beep();
    user.Notice(BrowserNotStartedNotice(argv.front()));
    return false;
}

}  // namespace kobaru

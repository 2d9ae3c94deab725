/*
 * Builds the file browser's argument list from the project's folder, hands it to the program
 * starter and reports a failed start to the user.
 */
#include "project/ProjectFolderOpen.h"

#include "platform/FileBrowser.h"
#include "text/PathRules.h"

namespace kobaru {

std::vector<std::string> ProjectFolderBrowserArgv(const std::string& projectFile,
                                                  const std::string& homeFolder) {
    return FileBrowserArgv(FolderPart(projectFile), homeFolder);
}

std::string BrowserNotStartedNotice(const std::string& program) {
    return program + " を起動できません。フォルダを開くには " + program +
           " (xdg-utils) をインストールしてください";
}

bool OpenProjectFolder(const std::string& projectFile, const std::string& homeFolder,
                       IProgramStarter& starter, IUserPort& user) {
    const std::vector<std::string> argv = ProjectFolderBrowserArgv(projectFile, homeFolder);
    // The first element is the program and the rest its arguments, so FileBrowserArgv must give at
    // least one element; front() and begin() + 1 rely on it.
    if (starter.StartDetached(argv.front(), {argv.begin() + 1, argv.end()}, "")) return true;
    user.Beep();
    user.Notice(BrowserNotStartedNotice(argv.front()));
    return false;
}

}  // namespace kobaru

#include "project/StartupProject.h"

#include "platform/FileSystem.h"
#include "project/ProjectCommands.h"

namespace kobaru {

std::optional<std::string> ProjectNamedOnCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) return std::nullopt;
    const std::string& argument = arguments.front();
    if (argument.empty() || argument.front() == '-') return std::nullopt;
    return AbsolutePath(argument);
}

void OpenProjectAtStartup(TProjectData& project, const std::optional<std::string>& named,
                          const std::string& compilerPath, const std::string& executableFolder,
                          IUserPort& user, IStatusBar& statusBar, IResultPane& resultPane) {
    if (!named) {
        RestoreProjectAtStartup(project, compilerPath, executableFolder, user, statusBar);
        return;
    }
    // The last project is not read: until the named one is, the project is
    // the empty one of a new window, and a rejected file leaves it so.
    project.ProjectFile.clear();
    if (!OpenProjectFile(project, *named, compilerPath, user, statusBar, resultPane))
        statusBar.SetProjectText(project.ProjectFile);
}

}  // namespace kobaru

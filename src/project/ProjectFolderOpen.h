#pragma once
// Opening the project file's folder in the desktop's file browser.
#include <string>
#include <vector>

#include "ports/ProgramStarter.h"
#include "ports/UserPort.h"

namespace kobaru {

// The program and arguments to start, never through a shell: the file
// browser of FileBrowserArgv ("xdg-open" here, Explorer.exe on Windows) and
// the folder of projectFile (not WorkDir), passed as one argument however many
// blanks it holds; homeFolder when the project has no file or its file has no
// folder part (on Windows: no argument). A folder beginning with "-" gets
// "./" in front so that it cannot be taken for an option.
std::vector<std::string> ProjectFolderBrowserArgv(const std::string& projectFile,
                                                  const std::string& homeFolder);

// "<program> を起動できません" for a file browser that could not be started.
std::string BrowserNotStartedNotice(const std::string& program);

// The command: starts the browser of ProjectFolderBrowserArgv, detached, in
// our current folder. One that cannot be started (no xdg-open installed) is
// reported with a beep and BrowserNotStartedNotice; false then.
bool OpenProjectFolder(const std::string& projectFile, const std::string& homeFolder,
                       IProgramStarter& starter, IUserPort& user);

}  // namespace kobaru

#pragma once
// Which project start-up opens: the one named on the command line, else the
// last one (the settings' ProjectFile).
#include <optional>
#include <string>
#include <vector>

#include "ports/ResultPane.h"
#include "ports/StatusBar.h"
#include "ports/UserPort.h"
#include "project/ProjectData.h"

namespace kobaru {

// The project the command line names: its one argument, unless that begins
// with "-" or is empty, made absolute against the current folder (call it
// before anything moves away from the starting folder). Any other command
// line (none, options such as Qt's own with their values, several arguments)
// names none: it is ignored, as the desktop never starts the program so.
std::optional<std::string> ProjectNamedOnCommandLine(const std::vector<std::string>& arguments);

// Run once at start-up, with ProjectFile as read from the settings. Without
// a named project: RestoreProjectAtStartup, as always. With one: the last
// project is not read; the named one is opened through the open command
// (OpenProjectFile: its messages, the library repair, "<path> を読み込みました",
// ProjectFile, WorkDir, current directory and status bar). When it is
// rejected the project stays empty (initial values, ProjectFile "", the
// status bar empty) and the current directory stays the starting folder.
void OpenProjectAtStartup(TProjectData& project, const std::optional<std::string>& named,
                          const std::string& compilerPath, const std::string& executableFolder,
                          IUserPort& user, IStatusBar& statusBar, IResultPane& resultPane);

}  // namespace kobaru

#pragma once
// The commands on the whole project (new, open, save) and the restore of the
// last project at start-up. They keep ProjectFile, WorkDir, the current
// directory and the status bar's project panel in step with what was read or
// written.
#include <functional>
#include <string>

#include "ports/FileDialogs.h"
#include "ports/ResultPane.h"
#include "ports/StatusBar.h"
#include "ports/UserPort.h"
#include "project/ProjectData.h"

namespace kobaru {

// The filter of the project dialogs.
inline constexpr const char* kProjectFilter = "Project files (*.prj)|*.prj|All files (*.*)|*.*";

// Shown (after a beep) instead of opening or saving a project whose path
// holds CR or LF: the settings file could not hold that path, and every
// later settings save would fail.
inline constexpr const char* kLineBreakInPathMessage =
    "プロジェクトファイルのパスに改行が含まれています。改行を含まないパスを選んでください";

// The close sequence's save question, asked by new and open too.
inline constexpr const char* kSaveChangesQuestion = "保存しますか？";
inline constexpr const char* kSaveChangesCaption = "　プロジェクトが変更されています";

// Before a command that replaces the project (new, open): with Modified 1,
// asks the save question; Yes saves through saveProjectAs (the save dialog),
// No goes on without saving. False when the command must stop: the save
// dialog was cancelled. A write error escapes as WriteError. With Modified 0
// nothing is asked and the answer is true.
bool OfferToSaveChanges(const TProjectData& project, IUserPort& user,
                        const std::function<bool()>& saveProjectAs);

// After OfferToSaveChanges: empties the lists, the library slots, the
// subcommand files and ProjectFile, clears Modified and says how to go on.
// CPU, object type, optimisation, AsmRel, LnkMapOut and WorkDir stay.
void NewProject(TProjectData& project, IUserPort& user, IStatusBar& statusBar,
                const std::function<bool()>& saveProjectAs);

// After OfferToSaveChanges: asks for a project file and reads it. The current directory follows the
// chosen file's folder while reading (so bare library names resolve there)
// and stays there on success; a rejected file puts it back and changes
// nothing else. On success: the result pane is emptied, "<path> を読み込みました"
// is shown, ProjectFile, WorkDir and the status bar take the new path.
void OpenProject(TProjectData& project, const std::string& compilerPath, IUserPort& user,
                 IFileDialogs& dialogs, IStatusBar& statusBar, IResultPane& resultPane,
                 const std::function<bool()>& saveProjectAs);

// The open command's steps after the dialog, for a path already chosen:
// reads the project at `path` (an absolute path) and, on success, empties the
// result pane, shows "<path> を読み込みました" and points ProjectFile, WorkDir,
// the current directory and the status bar at it. A rejected file (its
// message shown by the reader) or a path holding CR or LF changes nothing
// else and gives false.
bool OpenProjectFile(TProjectData& project, const std::string& path,
                     const std::string& compilerPath, IUserPort& user, IStatusBar& statusBar,
                     IResultPane& resultPane);

// Asks where to save (offering ProjectFile), writes the project there and
// shows "<path> を保存しました"; ProjectFile, WorkDir, the current directory and
// the status bar take the path. False when the dialog was cancelled. A write
// error escapes as WriteError before any of the success steps.
bool SaveProjectAs(TProjectData& project, IUserPort& user, IFileDialogs& dialogs,
                   IStatusBar& statusBar);

// Makes executableFolder the current directory and looks for ordinary
// "*.prj" files in "../@PRJ00". The first by name becomes ProjectFile (as an
// absolute path) and the result is true; none leaves ProjectFile alone.
bool FindDefaultProject(const std::string& executableFolder, TProjectData& project);

// Run once at start-up with ProjectFile as read from the settings. Empty:
// looks for a default project and sets the first-start make options.
// Otherwise makes a relative ProjectFile absolute against the current
// (starting) folder, then reads that project (its messages appear now; a
// rejected path stays ProjectFile), with the project's folder as current directory so bare
// library names resolve as after an open. Then WorkDir is ProjectFile's
// folder, the current directory moves there when it exists, and the status
// bar shows ProjectFile.
//
// Open and save refuse a chosen path holding CR or LF with
// kLineBreakInPathMessage (a save answers false then, as if cancelled), and
// the default project is never such a file.
void RestoreProjectAtStartup(TProjectData& project, const std::string& compilerPath,
                             const std::string& executableFolder, IUserPort& user,
                             IStatusBar& statusBar);

}  // namespace kobaru

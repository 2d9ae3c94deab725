#pragma once
// What the window may do while a make runs. The make lets the window handle
// its events between and during its tools, so any command can arrive in the
// middle of it. A command that would change what the make works with or on
// (the open project and its lists, the current folder, the settings, the
// files of the project folder, the result pane that holds its report) is
// refused until the make has ended; the others run as at any time.
#include "make/MakeState.h"
#include "ports/UserPort.h"

namespace kobaru {

// Shown (after a beep) instead of running a command that must wait for the
// make.
inline constexpr const char* kBusyMakingNotice =
    "メイク中はこの操作を実行できません。メイクが終わってから実行してください";

// Every command of the main window, as far as a running make is concerned.
enum class WindowCommand {
    Make,               // a second make: the running make ignores it itself
    Run,                // a run: the running make or program ignores it itself
    Debug,              // a debugger command: a session that waits ignores it itself
    Exit,               // the close question: the window waits for the make's end
    NewProject,         // replaces the project
    OpenProject,        // replaces the project, moves the current folder
    SaveProject,        // renames the project, moves the current folder
    MakeOptions,        // the options the next make reads
    CommonSettings,     // the settings dialog: tool paths, make switches, current folder
    RegisterSource,     // the source list and the working folder
    RemoveSource,       // the source list
    RegisterEdit,       // the edit list
    RemoveEdit,         // the edit list
    ReorderEntries,     // dragging an entry within either list
    CleanUpFolder,      // deletes files of the project folder
    ShowHelp,           // replaces the result pane's text
    OpenListEntry,      // starts the editor: nothing the make reads changes
    JumpToDiagnostic,   // starts the editor on a result line
    OpenProjectFolder,  // starts the file browser
    ResultPaneLook,     // the pane's font or background
    ListFont,           // the lists' font size
};

// True for a command that must not run while a make runs.
bool RefusedDuringMake(WindowCommand command);

// Asked by every command before it runs: false, after a beep and
// kBusyMakingNotice, when a make runs and the command is refused then.
bool CommandMayRun(WindowCommand command, const MakeState& make, IUserPort& user);

}  // namespace kobaru

#pragma once
// What the window may do while a debug session holds the project's program.
// The session runs the program as it was made from this project, and shows
// its sources and breakpoints: whatever a make refuses (a change of the
// project, its lists, its options, the settings, the project folder's files,
// the result pane) waits for the session's end, and so do a make and a run,
// which would replace the program under the debugger. Everything else runs.
#include "make/MakeBusyGuard.h"
#include "ports/UserPort.h"

namespace kobaru {

// Shown (after a beep) instead of a command that must wait for the session.
inline constexpr const char* kBusyDebuggingNotice =
    "デバッグ中はこの操作を実行できません。デバッグを終了してから実行してください";

bool RefusedDuringDebugSession(WindowCommand command);

// False, after a beep and kBusyDebuggingNotice, when a session is live and
// the command must wait for its end.
bool CommandMayRunWhileDebugging(WindowCommand command, bool sessionLive, IUserPort& user);

}  // namespace kobaru

/*
 * Adds Make and Run to the commands a make refuses, and turns the whole set away only while a
 * session is live.
 */
#include "debug/DebugCommands.h"

namespace kobaru {

bool RefusedDuringDebugSession(WindowCommand command) {
    return RefusedDuringMake(command) || command == WindowCommand::Make ||
           command == WindowCommand::Run;
}

bool CommandMayRunWhileDebugging(WindowCommand command, bool sessionLive, IUserPort& user) {
    if (!sessionLive || !RefusedDuringDebugSession(command)) return true;
    user.Beep();
    user.Notice(kBusyDebuggingNotice);
    return false;
}

}  // namespace kobaru

/*
 * Sorts the window's commands by a fixed table into those a running make holds back and those it
 * lets through, then applies that table only while the Running flag is set.
 */
#include "make/MakeBusyGuard.h"

namespace kobaru {

bool RefusedDuringMake(WindowCommand command) {
    // No default: a new command must be placed here.
    switch (command) {
        case WindowCommand::NewProject:
        case WindowCommand::OpenProject:
        case WindowCommand::SaveProject:
        case WindowCommand::MakeOptions:
        case WindowCommand::CommonSettings:
        case WindowCommand::RegisterSource:
        case WindowCommand::RemoveSource:
        case WindowCommand::RegisterEdit:
        case WindowCommand::RemoveEdit:
        case WindowCommand::ReorderEntries:
        case WindowCommand::CleanUpFolder:
        case WindowCommand::ShowHelp: return true;
        case WindowCommand::Make:
        case WindowCommand::Run:
        case WindowCommand::Debug:
        case WindowCommand::Exit:
        case WindowCommand::OpenListEntry:
        case WindowCommand::JumpToDiagnostic:
        case WindowCommand::OpenProjectFolder:
        case WindowCommand::ResultPaneLook:
        case WindowCommand::ListFont: return false;
    }
    // Reached only by a value that is no enumerator, as every listed case returns; such a value
    // counts as allowed.
    return false;
}

bool CommandMayRun(WindowCommand command, const MakeState& make, IUserPort& user) {
    // SaveProject passes while idle and is refused once Running is true; ListFont passes either
    // way. MakeSequence::Run sets Running before its checks and its save dialog, so the refusal
    // already holds during those.
    if (!make.Running || !RefusedDuringMake(command)) return true;
    user.Beep();
    user.Notice(kBusyMakingNotice);
    return false;
}

}  // namespace kobaru

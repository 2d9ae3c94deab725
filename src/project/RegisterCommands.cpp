/*
 * Each command shows an open dialog starting in WorkDir and passes the chosen path to
 * RegisterEntry, which updates the list and receives Modified.
 */
#include "project/RegisterCommands.h"

#include "lists/ListOperations.h"
#include "text/PathRules.h"

namespace kobaru {

bool RegisterSourceFile(TProjectData& project, IFileDialogs& dialogs, IUserPort& user) {
    const auto chosen =
        dialogs.OpenFile({kSourceRegisterTitle, project.WorkDir, "", kSourceRegisterFilter, ""});
    if (!chosen) return false;
    // The refusal still answers true because the dialog was confirmed; list and WorkDir stay as
    // they were.
    if (chosen->find('"') != std::string::npos) {
        user.Beep();
        user.Notice(kQuoteInNameNotice);
        return true;
    }
    RegisterEntry(project.SrcFiles, *chosen, true, project.Modified, user);
    project.WorkDir = FolderPart(*chosen);
    return true;
}

bool RegisterEditFile(TProjectData& project, IFileDialogs& dialogs, IUserPort& user) {
    const auto chosen =
        dialogs.OpenFile({kEditRegisterTitle, project.WorkDir, "", kEditRegisterFilter, ""});
    if (!chosen) return false;
    // Unlike a source file, an edit file leaves WorkDir alone.
    RegisterEntry(project.EditFiles, *chosen, true, project.Modified, user);
    return true;
}

}  // namespace kobaru

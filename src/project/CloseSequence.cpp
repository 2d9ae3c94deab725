/*
 * Runs the exit question, the save offer and the settings write in that order, returning false
 * only for a No to the first.
 */
#include "project/CloseSequence.h"

#include "project/ProjectCommands.h"

namespace kobaru {

bool FormCloseQuery(const TProjectData& project, IUserPort& user, const CloseSteps& steps) {
    if (!user.AskYesNo("　終了しますか？", " Kobaru ")) return false;
    if (project.Modified == 1 && user.AskYesNo(kSaveChangesQuestion, kSaveChangesCaption))
        steps.saveProjectAs();
    // Reached even when the save was declined or cancelled.
    steps.saveSettings();
    return true;
}

}  // namespace kobaru

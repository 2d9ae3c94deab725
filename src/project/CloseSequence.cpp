#include "project/CloseSequence.h"

namespace kobaru {

bool FormCloseQuery(const TProjectData& project, IUserPort& user, const CloseSteps& steps) {
    if (!user.AskYesNo("　終了しますか？", " Kobaru ")) return false;
    if (project.Modified == 1 &&
        user.AskYesNo("保存しますか？", "　プロジェクトが変更されています"))
        steps.saveProjectAs();
    steps.saveSettings();
    return true;
}

}  // namespace kobaru

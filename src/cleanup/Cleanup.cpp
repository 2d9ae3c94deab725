#include "cleanup/Cleanup.h"

#include "text/PathRules.h"
#include "text/TextRules.h"

namespace kobaru {

std::string CleanupCountMessage(int total) {
    return " [" + std::to_string(total) + "]個のファイルを削除しました ";
}

std::optional<int> CleanUpProjectFolder(const std::string& projectFile, IUserPort& user,
                                        const std::vector<std::string>& registered) {
    const std::string folder = FolderPart(projectFile);
    if (folder.empty()) {
        // An empty folder part would put the search at the root or in the
        // current folder, neither of which belongs to the project.
        user.Beep();
        user.Notice(kCleanupNeedsSavedProject);
        return std::nullopt;
    }
    if (!user.AskYesNo(kCleanupQuestion, folder)) return std::nullopt;
    int total = 0;
    for (const char* pattern : kCleanupPatterns)
        total += DeleteMatchingFiles(folder, pattern, registered);
    user.Beep();
    user.Notice(CleanupCountMessage(total));
    return total;
}

}  // namespace kobaru

#pragma once
// Deleting intermediate and output files from the project folder: the folder
// of the project file itself, never its subfolders and never WorkDir.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/MatchingFiles.h"
#include "ports/UserPort.h"

namespace kobaru {

// In the order they are processed.
inline constexpr std::array<const char*, 6> kCleanupPatterns = {"*.bak", "*.obj", "*.abs",
                                                                "*.src", "*.lst", "*.map"};

inline constexpr const char* kCleanupQuestion =
    " [*.bak], [*.obj], [*.abs], [*.src], [*.lst], [*.map] を削除しますか？";

// Shown instead of the question when the project has no file, and so no
// folder of its own to clean.
inline constexpr const char* kCleanupNeedsSavedProject =
    "プロジェクトが保存されていません。先にプロジェクトを保存してください";

// " [n]個のファイルを削除しました " for a total of n.
std::string CleanupCountMessage(int total);

// The cleanup command for the project whose file is `projectFile`: asks, with
// the project folder as caption; on Yes deletes by each pattern in order,
// beeps and shows the total. Without a project folder (no file yet, or a file
// name without folder) it deletes nothing and asks the user to save the
// project first. Answers the total, or nothing when no deletion ran. The
// files of `registered` (the source and edit lists) are kept and not counted.
std::optional<int> CleanUpProjectFolder(const std::string& projectFile, IUserPort& user,
                                        const std::vector<std::string>& registered = {});

}  // namespace kobaru

#pragma once
// Deleting intermediate and output files from the project folder: the folder
// of the project file itself, never its subfolders and never WorkDir.
#include <array>
#include <optional>
#include <string>
#include <vector>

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

// Deletes the entries of `folder` whose extension equals the pattern's
// ("*.obj"), letter case ignored, and answers how many went. Hidden entries
// are included. Left alone and not counted: folders, entries that are neither
// regular files nor links (a link goes, its target stays), and read-only
// files, meaning a regular file without any write permission bit, for every
// user including a privileged one. A missing folder deletes nothing.
//
// Never deleted and not counted either: the files named in `keep`, the
// project's registered sources and edit files (a start-up routine
// "start.src" is an assembler source that "*.src" matches). An entry is the
// same file when it is the same file-system object as a kept path (or as
// the file a kept link leads to); a relative kept path is taken from the
// current folder and from `folder` both.
int DeleteMatchingFiles(const std::string& folder, const std::string& pattern,
                        const std::vector<std::string>& keep = {});

// The cleanup command for the project whose file is `projectFile`: asks, with
// the project folder as caption; on Yes deletes by each pattern in order,
// beeps and shows the total. Without a project folder (no file yet, or a file
// name without folder) it deletes nothing and asks the user to save the
// project first. Answers the total, or nothing when no deletion ran. The
// files of `registered` (the source and edit lists) are kept and not counted.
std::optional<int> CleanUpProjectFolder(const std::string& projectFile, IUserPort& user,
                                        const std::vector<std::string>& registered = {});

}  // namespace kobaru

/*
 * Rewrites library slots whose file is missing, trying a folder worked out from the compiler's
 * path, and tells the user about each missing one whether or not a replacement was found.
 */
#include "project/LibraryRepair.h"

#include "platform/FileSystem.h"

namespace kobaru {

std::string LibraryFolder(const std::string& compilerPath, PathStyle style) {
    const std::string sep(1, PathSeparator(style));
    return FolderPart(FolderPart(compilerPath, style), style) + sep + "LIB" + sep;
}

void RepairLibFiles(TMakeOptions& options, int& modified, const std::string& compilerPath,
                    IUserPort& user) {
    const std::string folder = LibraryFolder(compilerPath);
    for (std::string& slot : options.LibFiles) {
        if (slot.empty() || FileExists(slot)) continue;
        // Only the slot's file name is kept: with the compiler at "C:\SH\BIN\SHC.exe", a missing
        // "D:\old\x.lib" is tried as "C:\SH\LIB\x.lib".
        const std::string candidate = folder + FileNamePart(slot);
        if (FileExists(candidate)) {
            user.Beep();
            user.Notice("指定ライブラリのフォルダを [ " + candidate + " ] に置き換えました");
            slot = candidate;
            modified = 1;
        } else {
            user.Beep();
            user.Notice("指定ライブラリ [ " + slot + " ] は存在しません");
        }
    }
}

}  // namespace kobaru

#pragma once
// Moves libraries that are not where the project says into the tool chain's
// library folder of this installation, when they are there.
#include <string>

#include "ports/UserPort.h"
#include "project/ProjectData.h"
#include "text/PathRules.h"

namespace kobaru {

// The folder part of compilerPath taken twice, then "<sep>LIB<sep>", joined
// as texts: "C:\SH\BIN\SHC.exe" gives "C:\SH\LIB\", "C:\SHC.exe" gives
// "C:\\LIB\", "" gives "\LIB\".
std::string LibraryFolder(const std::string& compilerPath, PathStyle style = NativePathStyle);

// For each non-empty library slot, in slot order, whose file does not exist:
// when the library folder holds a file of the same name, the slot takes that
// path (beep, "指定ライブラリのフォルダを [ %s ] に置き換えました",
// modified becomes 1); otherwise beep and "指定ライブラリ [ %s ] は存在しません"
// with the slot as stored. A bare name is looked up in the current directory.
void RepairLibFiles(TMakeOptions& options, int& modified, const std::string& compilerPath,
                    IUserPort& user);

}  // namespace kobaru

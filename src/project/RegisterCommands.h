#pragma once
// The two register commands of the list panes: an open dialog, then
// RegisterEntry with the duplicate warning. Registering a source file also
// moves the working folder to the chosen file's folder, so the next dialog
// opens there, even when the file was already listed.
#include "ports/FileDialogs.h"
#include "ports/UserPort.h"
#include "project/ProjectData.h"

namespace kobaru {

inline constexpr const char* kSourceRegisterTitle = "ソースファイルへの登録";
inline constexpr const char* kSourceRegisterFilter =
    "C Source files (*.c, *.cpp)|*.c;*.cpp|Asm Source files (*.src, *.mar, "
    "*.asm)|*.src;*.mar;*.asm|"
    "All files (*.*)|*.*";
inline constexpr const char* kEditRegisterTitle = "その他の編集ファイルへの登録";
inline constexpr const char* kEditRegisterFilter =
    "Header files (*.h)|*.h|C Source files (*.c, *.cpp)|*.c;*.cpp|"
    "Asm Source files (*.src, *.mar, *.asm)|*.src;*.mar;*.asm|All files (*.*)|*.*";

// Shown (after a beep) instead of registering a source file whose name
// holds '"': the compiler's quoted option text would end there and the rest
// of the name become options. Windows names cannot hold it.
inline constexpr const char* kQuoteInNameNotice =
    "ファイル名に \" を含むファイルはソースファイルに登録できません";

// Returns whether the dialog was confirmed (the list may still be unchanged).
bool RegisterSourceFile(TProjectData& project, IFileDialogs& dialogs, IUserPort& user);
bool RegisterEditFile(TProjectData& project, IFileDialogs& dialogs, IUserPort& user);

}  // namespace kobaru

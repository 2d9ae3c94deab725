#pragma once
// Showing the help in the result pane: the help file beside the executable
// when there is one (formatted when it holds rich text), else the built-in
// help text.
#include <string>

#include "ports/HelpPane.h"
#include "ports/UserPort.h"

namespace kobaru {

// The executable's path with the extension ".txt" ("kobaru" gives
// "kobaru.txt", "name.exe" gives "name.txt").
std::string HelpFilePath(const std::string& executablePath);

// The whole help command: clears the pane, shows the help file or the
// built-in text, then beeps. A help file that exists but cannot be read
// throws KobaruError naming the file and the system's reason, after the pane
// was cleared and before any beep; the caller's error guard shows it.
void DisplayHelp(const std::string& executablePath, IHelpPane& pane, IUserPort& user);

}  // namespace kobaru

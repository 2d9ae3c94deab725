#pragma once
// Showing the help in the result pane: the help file beside the executable
// when there is one (formatted when it holds rich text), else the built-in
// help text.
#include <string>

#include "util/UserPort.h"
#include "utilities/RtfReader.h"

namespace kobaru {

// What the help needs of the result pane; the window implements it on the
// real pane, in the pane's current font and colours.
class IHelpPane {
public:
    virtual ~IHelpPane() = default;
    virtual void Clear() = 0;
    // UTF-8 text, lines separated by "\n".
    virtual void ShowPlainText(const std::string& text) = 0;
    virtual void ShowRichText(const RtfDocument& document) = 0;
};

// The executable's path with the extension ".txt" ("kobaru" gives
// "kobaru.txt", "name.exe" gives "name.txt").
std::string HelpFilePath(const std::string& executablePath);

// The whole help command: clears the pane, shows the help file or the
// built-in text, then beeps. A help file that exists but cannot be read
// throws KobaruError naming the file and the system's reason, after the pane
// was cleared and before any beep; the caller's error guard shows it.
void DisplayHelp(const std::string& executablePath, IHelpPane& pane, IUserPort& user);

}  // namespace kobaru

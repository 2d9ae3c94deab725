#pragma once
// The user as the core's commands reach them: message boxes and the desktop's
// beep and Shift key, with the kinds of box the program shows named once.
#include <string>

#include "ports/DesktopCues.h"
#include "ports/MessageBoxes.h"

namespace kobaru {

inline constexpr const char* kApplicationTitle = "Kobaru";

class IUserPort : public IMessageBoxes, public IDesktopCues {
public:
    // A plain notice: the text, one OK button, no icon, caption "Kobaru".
    void Notice(const std::string& text) {
        ShowBox({BoxIcon::None, kApplicationTitle, text, BoxButtons::Ok});
    }
    // A question with Yes and No and the information icon; true for Yes.
    bool AskYesNo(const std::string& text, const std::string& caption) {
        return ShowBox({BoxIcon::Information, caption, text, BoxButtons::YesNo});
    }
    // A question with Yes and No and no icon; true for Yes.
    bool AskYesNoPlain(const std::string& text, const std::string& caption) {
        return ShowBox({BoxIcon::None, caption, text, BoxButtons::YesNo});
    }
    // OK only, information icon, the given caption.
    void Inform(const std::string& text, const std::string& caption) {
        ShowBox({BoxIcon::Information, caption, text, BoxButtons::Ok});
    }
    // The report of a command that an error ended: error icon, OK, caption
    // "Kobaru".
    void ShowError(const std::string& message) {
        ShowBox({BoxIcon::Error, kApplicationTitle, message, BoxButtons::Ok});
    }
};

}  // namespace kobaru

#pragma once
// The small interface through which the core reaches the user: the default
// beep, a plain notice (OK only, caption "Kobaru"), a yes/no question and the
// Shift key state. The window layer implements it with real message boxes;
// tests implement it with a scripted double.
#include <string>

namespace kobaru {

class IUserPort {
public:
    virtual ~IUserPort() = default;
    virtual void Beep() = 0;
    // A plain notice: the text, one OK button, no icon, caption "Kobaru".
    virtual void Notice(const std::string& text) = 0;
    // A question with Yes and No and the information icon; true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
    // Whether Shift is held at this moment.
    virtual bool ShiftHeld() = 0;
};

}  // namespace kobaru

#pragma once
// The message boxes of the option dialogs that the user port does not offer:
// a notice with its own caption and the information icon, a question without
// an icon, and the error box of a command that an error ended. Tests script
// them; QtDialogBoxes shows real boxes.
#include <string>

class QWidget;

namespace kobaru {

class IDialogBoxes {
public:
    virtual ~IDialogBoxes() = default;
    // OK only, information icon, the given caption; no beep.
    virtual void Inform(const std::string& text, const std::string& caption) = 0;
    // Yes and No, no icon, no beep; true for Yes.
    virtual bool AskYesNoPlain(const std::string& text, const std::string& caption) = 0;
    // Error icon, OK only, caption "Kobaru": the report of a command that an
    // error ended.
    virtual void ShowError(const std::string& message) = 0;
};

class QtDialogBoxes final : public IDialogBoxes {
public:
    explicit QtDialogBoxes(QWidget* parent) : parent_(parent) {}
    void Inform(const std::string& text, const std::string& caption) override;
    bool AskYesNoPlain(const std::string& text, const std::string& caption) override;
    void ShowError(const std::string& message) override;

private:
    QWidget* parent_;
};

}  // namespace kobaru

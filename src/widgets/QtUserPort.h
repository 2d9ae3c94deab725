#pragma once
// The user port on real message boxes: the default beep, a plain notice
// (no icon, OK, caption "Kobaru") and a Yes/No question with the information
// icon; the Shift state is the keyboard's at the moment of asking.
#include <QPointer>
#include <QWidget>

#include "ports/UserPort.h"

namespace kobaru {

class QtUserPort final : public IUserPort {
public:
    // Boxes are centred on `parent`; the main window sets itself here once it
    // exists (boxes shown before that centre on the screen).
    void SetParentWidget(QWidget* parent) { parent_ = parent; }

    void Beep() override;
    void Notice(const std::string& text) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    bool ShiftHeld() override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace kobaru

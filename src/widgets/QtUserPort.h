#pragma once
// The user port on real message boxes and the real keyboard: the Shift state
// is the keyboard's at the moment of asking.
#include <QPointer>
#include <QWidget>

#include "ports/UserPort.h"

namespace kobaru {

class QtUserPort final : public IUserPort {
public:
    // Boxes are centred on `parent`; the main window sets itself here once it
    // exists (boxes shown before that centre on the screen).
    void SetParentWidget(QWidget* parent) { parent_ = parent; }

    bool ShowBox(const MessageBoxRequest& request) override;
    void Beep() override;
    bool ShiftHeld() override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace kobaru

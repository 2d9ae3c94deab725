#include "widgets/QtUserPort.h"

#include <QApplication>

#include "widgets/QtMessageBox.h"

namespace kobaru {

bool QtUserPort::ShowBox(const MessageBoxRequest& request) {
    return ShowMessageBox(parent_, request);
}

void QtUserPort::Beep() { QApplication::beep(); }

bool QtUserPort::ShiftHeld() {
    // Qt does not tell the left Shift key from the right one; either counts.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

}  // namespace kobaru

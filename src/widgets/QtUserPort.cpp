#include "widgets/QtUserPort.h"

#include <QApplication>
#include <QMessageBox>

namespace kobaru {

void QtUserPort::Beep() { QApplication::beep(); }

void QtUserPort::Notice(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kobaru"), QString::fromStdString(text),
                    QMessageBox::Ok, parent_);
    box.exec();
}

bool QtUserPort::AskYesNo(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Information, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No, parent_);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

bool QtUserPort::ShiftHeld() {
    // Qt does not tell the left Shift key from the right one; either counts.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

}  // namespace kobaru

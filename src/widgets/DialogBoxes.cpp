/*
 * Shows each box modally on the parent widget, so a call returns only once the user has closed it;
 * errors go to the shared error box.
 */
#include "widgets/DialogBoxes.h"

#include "widgets/ErrorGuard.h"

#include <QMessageBox>
#include <QString>

namespace kobaru {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void QtDialogBoxes::Inform(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Information, Q(caption), Q(text), QMessageBox::Ok, parent_);
    box.exec();
}

bool QtDialogBoxes::AskYesNoPlain(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::NoIcon, Q(caption), Q(text), QMessageBox::Yes | QMessageBox::No,
                    parent_);
    box.setDefaultButton(QMessageBox::Yes);
    // Yes is the default button, so Enter accepts; any result other than Yes counts as a refusal.
    return box.exec() == QMessageBox::Yes;
}

void QtDialogBoxes::ShowError(const std::string& message) { ShowErrorBox(parent_, Q(message)); }

}  // namespace kobaru

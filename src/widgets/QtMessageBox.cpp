/*
 * Builds a modal message box from a request and reduces the button pressed to a bool.
 */
#include "widgets/QtMessageBox.h"

#include <QMessageBox>

namespace kobaru {

namespace {

QMessageBox::Icon IconOf(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Information: return QMessageBox::Information;
        case BoxIcon::Error: return QMessageBox::Critical;
        case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

bool ShowMessageBox(QWidget* parent, const MessageBoxRequest& request) {
    const bool question = request.buttons == BoxButtons::YesNo;
    QMessageBox box(IconOf(request.icon), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text),
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    // Enter answers Yes unless the user moves to the other button.
    if (question) box.setDefaultButton(QMessageBox::Yes);
    const int answer = box.exec();
    // Only a question can give false; an OK box gives true however it is closed.
    return question ? answer == QMessageBox::Yes : true;
}

}  // namespace kobaru

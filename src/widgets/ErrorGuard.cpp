/*
 * Runs each event delivery inside the error guard, with the active window as parent for its
 * messages.
 */
#include "widgets/ErrorGuard.h"

#include "ports/ErrorGuard.h"
#include "widgets/QtUserPort.h"

namespace kobaru {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    // Stands when an exception skips the assignment below.
    bool handled = true;
    QtUserPort user;
    user.SetParentWidget(activeWindow());
    RunGuarded(user, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace kobaru

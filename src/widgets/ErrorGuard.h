#pragma once
// The error guard around every command: an error that a handler leaves
// unhandled ends that command only; its message is shown in the error box
// (error icon, OK, caption "Kobaru") and the program goes on.
#include <QApplication>
#include <exception>
#include <utility>

namespace kobaru {

// The error box itself, modal, parented to `parent` when given.
void ShowErrorBox(QWidget* parent, const QString& message);

// Runs `command`; a std::exception escaping it goes to the error box. Returns
// false when the command was ended by an error.
template <class Command>
bool RunGuarded(QWidget* parent, Command&& command) {
    try {
        std::forward<Command>(command)();
        return true;
    } catch (const std::exception& error) {
        ShowErrorBox(parent, QString::fromUtf8(error.what()));
        return false;
    }
}

// The application object: the last line of the guard for anything that
// escapes a handler the window did not wrap itself.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kobaru

#pragma once
// The application object: the last line of the error guard for anything that
// escapes an event handler the window did not guard itself.
#include <QApplication>

namespace kobaru {

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kobaru

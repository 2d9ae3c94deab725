#pragma once
// Queues an interaction with the next modal window before the code under test
// opens it (message box, file dialog): once the window is up, `act` runs on
// it, reads what it shows and closes it, and the code under test goes on.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kobaru::testing {

inline void WhenModalShown(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

}  // namespace kobaru::testing

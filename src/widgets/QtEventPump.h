#pragma once
// Lets the window handle what is pending while a make runs: before each tool
// and while a tool runs. The window is handled at a human rate, not on every
// call: a make of many quick tools would otherwise repaint the pane and the
// status bar for every tool, which costs more than the tools themselves.
#include <QCoreApplication>
#include <QElapsedTimer>

#include "ports/EventPump.h"

namespace kobaru {

class QtEventPump final : public IEventPump {
public:
    // The shortest time between two rounds of event handling: short enough
    // for menus, typing and dragging to feel immediate.
    static constexpr qint64 kIntervalMs = 40;

    void ProcessPendingEvents() override {
        if (sinceLast_.isValid() && sinceLast_.elapsed() < kIntervalMs) return;
        QCoreApplication::processEvents();
        sinceLast_.start();
    }

private:
    QElapsedTimer sinceLast_;
};

}  // namespace kobaru

#pragma once
// Lets the window handle what is pending while a make runs: before each tool
// and while a tool runs. The window is handled at a human rate, not on every
// call: a make of many quick tools would otherwise lay out and repaint the
// pane and the status bar for every tool, which costs more than the tools.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <utility>

#include "ports/EventPump.h"

namespace kobaru {

class QtEventPump final : public IEventPump {
public:
    // The shortest time between two rounds of event handling: short enough
    // for menus, typing and dragging to answer at once.
    static constexpr qint64 kIntervalMs = 50;

    // `beforeEvents` runs first in each round (the window puts gathered
    // output into its pane, so the round's paint shows it).
    explicit QtEventPump(std::function<void()> beforeEvents = {})
        : beforeEvents_(std::move(beforeEvents)) {}

    void ProcessPendingEvents() override {
        if (sinceLast_.isValid() && sinceLast_.elapsed() < kIntervalMs) return;
        if (beforeEvents_) beforeEvents_();
        QCoreApplication::processEvents();
        sinceLast_.start();
    }

private:
    std::function<void()> beforeEvents_;
    QElapsedTimer sinceLast_;
};

}  // namespace kobaru

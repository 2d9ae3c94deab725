#pragma once
// Helpers of the dialog tests: find a control by its object name, and run
// steps inside a modal dialog's own event loop.
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kobaru::testing {

template <class W>
W* Child(QWidget* parent, const char* name) {
    auto* widget = parent->findChild<W*>(QString::fromLatin1(name));
    if (!widget) qFatal("no child %s", name);
    return widget;
}

// Queues `inside` to run once `open` has shown the dialog modally; closes the
// dialog afterwards unless `inside` did, so `open` always returns.
inline void WhileOpen(QDialog& dialog, const std::function<void()>& open,
                      const std::function<void()>& inside) {
    QTimer::singleShot(0, &dialog, [&] {
        inside();
        if (dialog.isVisible()) dialog.close();
    });
    open();
}

}  // namespace kobaru::testing

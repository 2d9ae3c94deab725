#pragma once
// What the debug view's tests share: a view shown offscreen at a fixed size,
// states to show it, and source files of numbered lines.
#include <QTest>
#include <QTextBlock>
#include <string>

#include "debug/DebugState.h"
#include "debugview/DebugView.h"
#include "debugview/SourceView.h"

namespace kobaru::testing {

// "line 1\nline 2\n…", `count` lines, each ending in a line feed.
inline std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
    return text;
}

inline DebugSnapshot StoppedAt(const std::string& file, int line) {
    DebugSnapshot snapshot;
    snapshot.phase = DebugPhase::Stopped;
    snapshot.stopReason = "end-stepping-range";
    snapshot.where = {file, line, "main", "0x8c010234"};
    snapshot.frames = {{0, snapshot.where}};
    return snapshot;
}

// The text of a line of the source view (1-based).
inline QString SourceLine(const DebugView& view, int line) {
    return view.Source()->document()->findBlockByNumber(line - 1).text();
}

// The margin's height for a line of the source view, where a click there lands.
inline QPoint MarginPointOf(const DebugView& view, int line) {
    const SourceView* source = view.Source();
    const QTextCursor cursor(source->document()->findBlockByNumber(line - 1));
    return {4, source->cursorRect(cursor).center().y()};
}

inline bool ShowOffscreen(QWidget& widget, int width = 640, int height = 720) {
    widget.resize(width, height);
    widget.show();
    return QTest::qWaitForWindowExposed(&widget);
}

}  // namespace kobaru::testing

#pragma once
// The "呼び出し履歴" tab: the call stack, innermost first, the frame shown
// marked. A click (or Enter) on a frame asks for it to be shown.
#include <QTreeWidget>
#include <vector>

#include "debug/DebugState.h"

namespace kobaru {

class StackPanel final : public QTreeWidget {
    Q_OBJECT
public:
    enum Column { kLevel, kFunction, kPlace, kAddress };
    explicit StackPanel(QWidget* parent = nullptr);

    void ShowFrames(const std::vector<StackFrame>& frames, int selectedLevel);
    // The row of the frame shown, -1 when none.
    int MarkedRow() const { return marked_; }

signals:
    void frameSelected(int level);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Select(QTreeWidgetItem* item);
    int marked_ = -1;
};

}  // namespace kobaru

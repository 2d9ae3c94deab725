#pragma once
// The "ウォッチ" tab: the watch expressions and their values, an entry field
// that adds one (Enter) and a button or the Delete key that removes the
// current one. Adding and removing are asked for; the rows change when the
// next state shows them.
#include <QString>
#include <QWidget>
#include <vector>

#include "debug/DebugState.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace kobaru {

class WatchPanel final : public QWidget {
    Q_OBJECT
public:
    enum Column { kExpression, kValue };
    explicit WatchPanel(QWidget* parent = nullptr);

    void ShowWatches(const std::vector<WatchValue>& watches);
    QTreeWidget* List() const { return list_; }

signals:
    void watchAdded(const QString& expression);
    void watchRemoved(int index);

private:
    void RemoveCurrent();

    QLineEdit* entry_;
    QTreeWidget* list_;
    QPushButton* remove_;
};

}  // namespace kobaru

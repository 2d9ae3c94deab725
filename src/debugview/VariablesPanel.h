#pragma once
// The "変数" tab: the arguments and locals of the frame shown, with their
// members and elements. A structure's children are asked for when its row
// is first opened, and only then; a row the view opened before a step is
// opened again after it.
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "debug/DebugState.h"

namespace kobaru {

class VariablesPanel final : public QTreeWidget {
    Q_OBJECT
public:
    using ChildrenRequest = std::function<std::vector<VariableValue>(const std::string& handle)>;
    enum Column { kName, kValue, kType, kKind };
    // The most children a row shows; what is left is one "..." row.
    static constexpr int kMostChildren = 1000;

    explicit VariablesPanel(ChildrenRequest children, QWidget* parent = nullptr);

    void ShowVariables(const std::vector<VariableValue>& variables);
    // Whether the row is one of the program's values (not a "..." or an
    // error row), and whether its children have been asked for.
    static bool HoldsValue(const QTreeWidgetItem* item);
    static bool ChildrenFetched(const QTreeWidgetItem* item);

private:
    QTreeWidgetItem* AddRow(QTreeWidgetItem* parent, const VariableValue& variable, bool topLevel);
    void FetchChildren(QTreeWidgetItem* item);
    void AddNoteRow(QTreeWidgetItem* parent, const QString& name, const QString& text);

    ChildrenRequest children_;
};

}  // namespace kobaru

/*
 * Shows variables as a tree whose children are requested only when a row is opened. ShowVariables
 * replaces the rows and then reopens those that were open, known by their path of names. Opening a
 * row emits itemExpanded, which leads to FetchChildren; that calls children_ with the handle
 * stored in the row and adds the answer through AddRow, or a note through AddNoteRow. A row is
 * fetched at most once, until the next ShowVariables builds new rows.
 */
#include "debugview/VariablesPanel.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <exception>

#include "debugview/PanelLook.h"
#include "debugview/ShownText.h"

namespace kobaru {
namespace {

// Kept in the kName column of each item. Note rows set none of these, which is how HoldsValue
// tells them from values.
enum Role {
    kHandleRole = Qt::UserRole,  // the handle's bytes; empty for a row without children
    kFetchedRole,
    kValueRowRole,
    kChildCountRole,
};

// A row's place in the tree by the names that lead to it: what stays the same
// from one stop to the next, when the handles need not.
QString PathOf(const QTreeWidgetItem* item) {
    // Climbs to the root, prepending each name with a separator: member x of p gives "p", U+001F,
    // "x", U+001F. Siblings of the same name share a path and are reopened together.
    QString path;
    for (; item; item = item->parent()) path.prepend(item->text(0) + QChar(0x1F));
    return path;
}

void CollectExpanded(const QTreeWidgetItem* item, QSet<QString>& paths) {
    if (item->isExpanded()) paths.insert(PathOf(item));
    for (int i = 0; i < item->childCount(); ++i) CollectExpanded(item->child(i), paths);
}

}  // namespace

VariablesPanel::VariablesPanel(ChildrenRequest children, QWidget* parent)
    : QTreeWidget(parent), children_(std::move(children)) {
    setObjectName(QStringLiteral("Variables"));
    setColumnCount(4);
    setHeaderLabels({QStringLiteral("名前"), QStringLiteral("値"), QStringLiteral("型"),
                     QStringLiteral("種類")});
    SetUpPanelTree(this);
    header()->resizeSection(kName, 140);
    header()->resizeSection(kValue, 200);
    header()->resizeSection(kType, 120);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!ChildrenFetched(item)) FetchChildren(item);
    });
}

bool VariablesPanel::HoldsValue(const QTreeWidgetItem* item) {
    return item->data(kName, kValueRowRole).toBool();
}

bool VariablesPanel::ChildrenFetched(const QTreeWidgetItem* item) {
    return item->data(kName, kFetchedRole).toBool();
}

void VariablesPanel::ShowVariables(const std::vector<VariableValue>& variables) {
    QSet<QString> expanded;
    for (int i = 0; i < topLevelItemCount(); ++i) CollectExpanded(topLevelItem(i), expanded);
    // Read before clear(), which empties the tree and loses the position.
    const int scrolled = verticalScrollBar()->value();
    setUpdatesEnabled(false);
    clear();
    for (const VariableValue& variable : variables) AddRow(nullptr, variable, true);
    // Open again what was open, outermost first, so each row's children are
    // there before theirs are looked at.
    if (!expanded.isEmpty()) {
        // setExpanded runs FetchChildren before it returns, so the iterator, which visits parents
        // before children, steps into the rows just added. A row inside a closed parent is not
        // there yet and stays unopened.
        for (QTreeWidgetItemIterator it(this); *it; ++it)
            if ((*it)->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator &&
                expanded.contains(PathOf(*it)))
                (*it)->setExpanded(true);
    }
    setUpdatesEnabled(true);
    verticalScrollBar()->setValue(scrolled);
}

QTreeWidgetItem* VariablesPanel::AddRow(QTreeWidgetItem* parent, const VariableValue& variable,
                                        bool topLevel) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    SetCell(item, kName, variable.name);
    SetCell(item, kValue, variable.value);
    SetCell(item, kType, variable.type);
    if (topLevel)
        item->setText(kKind, variable.isArgument ? QStringLiteral("引数") : QStringLiteral("局所"));
    if (variable.changed) item->setForeground(kValue, ChangedBrush());
    item->setData(kName, kValueRowRole, true);
    // The indicator is forced because the row has no child items yet; without it there would be
    // nothing to open. Rows with an empty handle stay leaves.
    if (!variable.handle.empty()) {
        item->setData(kName, kHandleRole, QByteArray::fromStdString(variable.handle));
        item->setData(kName, kChildCountRole, static_cast<qlonglong>(variable.childCount));
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    return item;
}

void VariablesPanel::AddNoteRow(QTreeWidgetItem* parent, const QString& name, const QString& text) {
    auto* note = new QTreeWidgetItem(parent);
    note->setText(kName, name);
    note->setText(kValue, text);
    note->setToolTip(kValue, PlainToolTip(text));
    MarkAsNote(note, kValue);
}

void VariablesPanel::FetchChildren(QTreeWidgetItem* item) {
    // Set before the request, so a failed one is not repeated each time the row is opened again;
    // its note row stays instead.
    item->setData(kName, kFetchedRole, true);
    const std::string handle = item->data(kName, kHandleRole).toByteArray().toStdString();
    if (handle.empty() || !children_) return;
    std::vector<VariableValue> children;
    try {
        children = children_(handle);
    } catch (const std::exception& error) {
        AddNoteRow(item, QString(), QStringLiteral("子を読めません: ") + FromUtf8(error.what()));
        return;
    }
    const qsizetype got = static_cast<qsizetype>(children.size());
    // With a childCount of 1000 and 300 children given, all within kMostChildren, 300 rows are
    // added and the note tells of 700 more. If more came than childCount said, the number received
    // counts as the total.
    const qsizetype shown = std::min<qsizetype>(got, kMostChildren);
    setUpdatesEnabled(false);
    for (qsizetype i = 0; i < shown; ++i)
        AddRow(item, children[static_cast<std::size_t>(i)], false);
    // What the core did not give or the view leaves out: one row that is
    // never opened.
    const qsizetype total = std::max(got, item->data(kName, kChildCountRole).toLongLong());
    // The session's own last row may already say what it left out.
    const bool toldByCore = got > 0 && got <= kMostChildren && children.back().name == "..." &&
                            children.back().handle.empty() && children.back().type.empty();
    if (total > shown && !toldByCore)
        AddNoteRow(item, QStringLiteral("..."),
                   QStringLiteral("（ほかに %1 個）").arg(total - shown));
    setUpdatesEnabled(true);
}

}  // namespace kobaru

/*
 * Gives the panels' trees one common look and fills their cells. Notes are told from values by
 * their italic font alone: MarkAsNote sets it and IsNote reads it back.
 */
#include "debugview/PanelLook.h"

#include <QHeaderView>

#include "debugview/ShownText.h"

namespace kobaru {

QBrush ChangedBrush() { return QBrush(QColor(204, 0, 0)); }

void SetUpPanelTree(QTreeWidget* tree) {
    // Uniform heights spare Qt from measuring each row; this needs cells of one line, hence no
    // word wrap.
    tree->setUniformRowHeights(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setTextElideMode(Qt::ElideRight);
    tree->setWordWrap(false);
    tree->setAllColumnsShowFocus(true);
    tree->header()->setStretchLastSection(true);
    tree->header()->setSectionsMovable(false);
}

void SetCell(QTreeWidgetItem* item, int column, const std::string& text) {
    item->setText(column, CellText(text));
    item->setToolTip(column, PlainToolTip(text));
}

void MarkAsNote(QTreeWidgetItem* item, int column) {
    item->setForeground(column, QBrush(QColor(128, 128, 128)));
    // An item without a font of its own returns a default QFont, so the tree's font is used when
    // the item is already in a tree.
    QFont font = item->treeWidget() ? item->treeWidget()->font() : item->font(column);
    font.setItalic(true);
    item->setFont(column, font);
}

bool IsNote(const QTreeWidgetItem* item, int column) { return item->font(column).italic(); }

}  // namespace kobaru

/*
 * Turns mouse input on a list view into two signals, a double-click and the drop of one entry on
 * another. A press records its position and arms the list, a later move starts the drag, and the
 * drag and drop handlers compare the carried data with this list's own token. The model is not
 * changed here: the receiver of entryDropped has to move the entry.
 */
#include "app/FileListBox.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

namespace kobaru {

FileListBox::FileListBox(const QString& name, QWidget* parent) : QListView(parent) {
    setObjectName(name);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    // Entries are shortened or cut to the width instead of scrolled.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(false);  // the drag below is our own
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setMinimumSize(0, 0);
}

// The selection model is null until a model is set, which counts as nothing selected.
int FileListBox::SelectedRow() const {
    if (!selectionModel()) return -1;
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.front().row();
}

// A row out of range clears the selection, so the -1 from SelectedRow can be passed back in.
void FileListBox::SelectRow(int row) {
    if (!model() || !selectionModel()) return;
    if (row < 0 || row >= model()->rowCount()) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

QString FileListBox::DragFormat() { return QStringLiteral("application/x-kobaru-list-entry"); }

// The widget's address in decimal digits: two lists alive in the same process cannot share it.
QByteArray FileListBox::Token() const {
    return QByteArray::number(reinterpret_cast<quintptr>(this));
}

QMimeData* FileListBox::EntryDragMimeData() const {
    auto* mime = new QMimeData;
    mime->setData(DragFormat(), Token());
    return mime;
}

bool FileListBox::FromThisList(const QMimeData* mime) const {
    return mime && mime->hasFormat(DragFormat()) && mime->data(DragFormat()) == Token();
}

void FileListBox::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // A press on the empty space below the last entry does not arm, so no drag can start there.
    armed_ = event->button() == Qt::LeftButton && indexAt(pos).isValid();
    pressPos_ = pos;
    QListView::mousePressEvent(event);
}

void FileListBox::mouseMoveEvent(QMouseEvent* event) {
    if (!armed_) {
        QListView::mouseMoveEvent(event);
        return;
    }
    // While armed the selection stays on the pressed entry: that is the
    // entry the drop will move.
    if (!(event->buttons() & Qt::LeftButton)) {
        // The button went up without a release event arriving here, so the drag is called off.
        armed_ = false;
        return;
    }
    // The distance is the sum of both axes: with a start distance of 10, a move of 6 across and 5
    // down counts as 11 and starts the drag, while 5 and 4 does not.
    if ((event->position().toPoint() - pressPos_).manhattanLength() <
        QApplication::startDragDistance())
        return;
    // Disarmed first, because exec runs its own event loop until the drag ends and the release may
    // never reach mouseReleaseEvent.
    armed_ = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(EntryDragMimeData());
    drag->exec(Qt::MoveAction);
}

void FileListBox::mouseReleaseEvent(QMouseEvent* event) {
    armed_ = false;
    QListView::mouseReleaseEvent(event);
}

void FileListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit doubleClickedList();
}

void FileListBox::dragEnterEvent(QDragEnterEvent* event) {
    // Entered from this list: take the drag so that the moves arrive, and
    // decide per position there.
    if (FromThisList(event->mimeData())) {
        event->acceptProposedAction();
        dragMoveEvent(event);
    } else {
        event->ignore();
    }
}

void FileListBox::dragMoveEvent(QDragMoveEvent* event) {
    if (FromThisList(event->mimeData()) && indexAt(event->position().toPoint()).isValid())
        event->acceptProposedAction();
    else
        event->ignore();  // the refusal cursor
}

void FileListBox::dragLeaveEvent(QDragLeaveEvent* event) { event->accept(); }

// The base class is not called, so the view does not try to move model data itself. An entry
// dropped on itself is reported too.
void FileListBox::dropEvent(QDropEvent* event) {
    const QModelIndex target = indexAt(event->position().toPoint());
    if (!FromThisList(event->mimeData()) || !target.isValid()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Only the target travels with the signal; the source is the selected row, which
    // mouseMoveEvent kept on the pressed entry.
    emit entryDropped(target.row());
}

void FileListBox::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    // Shortened paths depend on the width: every entry is drawn again.
    viewport()->update();
}

}  // namespace kobaru

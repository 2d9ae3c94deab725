#pragma once
// ListBox1 and ListBox2: a file list with single selection, owner drawing
// (FileListDelegate) and reordering by dragging one entry onto another of the
// same list. A press on an entry selects it and arms a drag, which starts
// once the mouse has moved by the platform's drag distance with the left
// button held; a drop is taken only over an entry and only from this list.
#include <QListView>

class QMimeData;

namespace kobaru {

class FileListBox final : public QListView {
    Q_OBJECT
public:
    explicit FileListBox(const QString& name, QWidget* parent = nullptr);

    // The selected row, -1 when nothing is selected.
    int SelectedRow() const;
    void SelectRow(int row);

    // The data a drag of this list carries: it names the list, so another
    // list (or any other program) cannot drop here.
    QMimeData* EntryDragMimeData() const;
    static QString DragFormat();

signals:
    // The selected entry was dropped on the entry at `targetRow`.
    void entryDropped(int targetRow);
    // A left-button double-click anywhere on the list.
    void doubleClickedList();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool FromThisList(const QMimeData* mime) const;
    QByteArray Token() const;

    bool armed_ = false;
    QPoint pressPos_;
};

}  // namespace kobaru

#pragma once
// Draws one entry of a file list: a background stripe that repeats every
// three rows (light green, light red, light blue), or the highlight colours
// for the selected entry, and the text 2 pixels from the left edge at the
// top of the row: the bare file name when only names are to be shown,
// otherwise the path shortened with "..." to fit the list's width less 4
// pixels. Nothing is cached; every paint recomputes from the entry.
#include <QStyledItemDelegate>

class QListView;

namespace kobaru {

class FileListDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    // `fileNamesOnly` is read at every paint (TAppSettings::DspFnamOnly).
    FileListDelegate(const bool& fileNamesOnly, QListView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    void SetItemHeight(int height) { itemHeight_ = height; }
    int ItemHeight() const { return itemHeight_; }

    // The background of an unselected entry in row `row`.
    static QColor StripeColor(int row);
    // The text shown for `entry` in `font` within `clientWidth` pixels.
    static QString DisplayText(const QString& entry, const QFont& font, int clientWidth,
                               bool fileNamesOnly);

private:
    const bool& fileNamesOnly_;
    QListView* view_;
    int itemHeight_ = 14;
};

}  // namespace kobaru

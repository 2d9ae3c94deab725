/*
 * Draws file list rows from what holds at the moment of painting: the entry's text, the option's
 * font, the viewport's width and the referenced name setting. A changed setting therefore shows at
 * the next paint, but nothing here asks for that paint.
 */
#include "app/FileListDelegate.h"

#include <QFontMetrics>
#include <QListView>
#include <QPainter>

#include "lists/FitPathToWidth.h"
#include "text/PathRules.h"

namespace kobaru {

// The flag is kept by reference and must outlive the delegate. The view is also the parent, so it
// deletes the delegate.
FileListDelegate::FileListDelegate(const bool& fileNamesOnly, QListView* view)
    : QStyledItemDelegate(view), fileNamesOnly_(fileNamesOnly), view_(view) {}

// Row 4 gives 4 % 3 = 1, light red.
QColor FileListDelegate::StripeColor(int row) {
    switch (row % 3) {
        case 0: return QColor(192, 240, 192);   // light green
        case 1: return QColor(240, 192, 192);   // light red
        default: return QColor(192, 192, 240);  // light blue
    }
}

QString FileListDelegate::DisplayText(const QString& entry, const QFont& font, int clientWidth,
                                      bool fileNamesOnly) {
    const std::string path = entry.toStdString();
    if (fileNamesOnly) return QString::fromStdString(FileNamePart(path));
    const QFontMetrics metrics(font);
    const auto measure = [&metrics](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    };
    // The 4 pixels cover the 2 pixel indent on the left and as much on the right: a width of 200
    // leaves 196 for the path.
    return QString::fromStdString(FitPathToWidth(path, measure, clientWidth - 4));
}

void FileListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QRect rect = option.rect;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // The Active colours are used in every case, so the selection looks the same when the list has
    // no focus.
    const QColor background = selected ? option.palette.color(QPalette::Active, QPalette::Highlight)
                                       : StripeColor(index.row());
    const QColor foreground =
        selected ? option.palette.color(QPalette::Active, QPalette::HighlightedText)
                 : option.palette.color(QPalette::Active, QPalette::Text);
    const QString text = DisplayText(index.data().toString(), option.font,
                                     view_->viewport()->width(), fileNamesOnly_);
    painter->save();
    painter->setClipRect(rect);
    painter->fillRect(rect, background);
    painter->setFont(option.font);
    painter->setPen(foreground);
    painter->drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      text);
    painter->restore();
}

// Every row gets the same size, as the list's setUniformItemSizes requires.
QSize FileListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return QSize(view_->viewport()->width(), itemHeight_);
}

}  // namespace kobaru

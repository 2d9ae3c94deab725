/*
 * Serves the view from shown_, a copy of the project's vector, so that between a change to the
 * vector and the call to Sync the view still sees the rows it was told about. Sync compares the
 * two and announces the smallest change it recognises.
 */
#include "app/FileListModel.h"

#include <algorithm>

namespace kobaru {

FileListModel::FileListModel(std::vector<std::string>& entries, QObject* parent)
    : QAbstractListModel(parent), entries_(entries), shown_(entries) {}

int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(shown_.size())) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return QString::fromStdString(shown_[static_cast<std::size_t>(index.row())]);
    return {};
}

void FileListModel::Sync() {
    if (entries_ == shown_) return;
    const std::size_t old = shown_.size();
    if (entries_.size() == old) {
        // Same rows, other texts (two entries exchanged): the selection stays
        // on its row.
        shown_ = entries_;
        // The old size cannot be 0 here, as two empty lists compare equal above.
        emit dataChanged(index(0), index(static_cast<int>(old) - 1));
    } else if (entries_.size() > old &&
               std::equal(shown_.begin(), shown_.end(), entries_.begin())) {
        // Growing from 3 to 5 entries with the first 3 unchanged announces rows 3 to 4.
        beginInsertRows(QModelIndex(), static_cast<int>(old),
                        static_cast<int>(entries_.size()) - 1);
        shown_ = entries_;
        endInsertRows();
    } else {
        // Removals and all other changes reset the model, which drops the view's selection.
        beginResetModel();
        shown_ = entries_;
        endResetModel();
    }
}

}  // namespace kobaru

#pragma once
// Shows one of the project's file lists (SrcFiles or EditFiles) in a list
// view. The project's vector is the list: every operation changes it and then
// calls Sync(), which tells the view what changed so that the selection
// survives where the list control's would (an append, an exchange).
#include <QAbstractListModel>
#include <string>
#include <vector>

namespace kobaru {

class FileListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    FileListModel(std::vector<std::string>& entries, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Brings the view in line with the vector after it was changed.
    void Sync();

private:
    std::vector<std::string>& entries_;
    // What the view was last told; only used to tell which change happened.
    std::vector<std::string> shown_;
};

}  // namespace kobaru

/*
 * Turns typed text and removal requests into signals, and rebuilds the list from whatever state it
 * is handed. Neither signal touches a row: control leaves through the signal and comes back
 * through ShowWatches. The button and the Delete key end in the same RemoveCurrent. Row order is
 * the shared contract, since a removal names its watch only by position.
 */
#include "debugview/WatchPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

#include "debugview/PanelLook.h"
#include "widgets/FormHelpers.h"

namespace kobaru {
namespace {

// The list, with Delete asking for the current row's removal.
class WatchList final : public QTreeWidget {
public:
    explicit WatchList(std::function<void()> remove) : remove_(std::move(remove)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Delete with a modifier, such as Shift+Delete, falls through to the tree's own handling.
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            remove_();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }

private:
    std::function<void()> remove_;
};

}  // namespace

WatchPanel::WatchPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WatchPanel"));
    auto* label = Named<QLabel>("WatchEntryLabel", QStringLiteral("式:"), this);
    entry_ = Named<QLineEdit>("WatchEntry", this);
    entry_->setPlaceholderText(QStringLiteral("式を入力して Enter"));
    label->setBuddy(entry_);
    remove_ = Named<QPushButton>("WatchRemove", QStringLiteral("削除"), this);
    // In a dialog, an auto-default button could be pressed by the Enter that adds an expression.
    remove_->setAutoDefault(false);
    remove_->setEnabled(false);
    list_ = new WatchList([this] { RemoveCurrent(); });
    list_->setParent(this);
    list_->setObjectName(QStringLiteral("Watches"));
    list_->setColumnCount(2);
    list_->setHeaderLabels({QStringLiteral("式"), QStringLiteral("値")});
    list_->setRootIsDecorated(false);
    SetUpPanelTree(list_);
    list_->header()->resizeSection(kExpression, 160);

    auto* entryRow = new QHBoxLayout;
    entryRow->addWidget(label);
    entryRow->addWidget(entry_, 1);
    entryRow->addWidget(remove_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(entryRow);
    layout->addWidget(list_, 1);

    // The text is copied before the field is cleared, and cleared before the signal, so a slot run
    // at once finds it empty. Blank input stays in the field.
    connect(entry_, &QLineEdit::returnPressed, this, [this] {
        const QString expression = entry_->text().trimmed();
        if (expression.isEmpty()) return;
        entry_->clear();
        emit watchAdded(expression);
    });
    connect(remove_, &QPushButton::clicked, this, [this] { RemoveCurrent(); });
    connect(list_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { remove_->setEnabled(current != nullptr); });
}

void WatchPanel::ShowWatches(const std::vector<WatchValue>& watches) {
    // Taken as an index because clear() deletes the items. With current 2 of three rows and two
    // coming back, min(2, 1) selects row 1.
    const int current =
        list_->currentItem() ? list_->indexOfTopLevelItem(list_->currentItem()) : -1;
    list_->clear();
    for (const WatchValue& watch : watches) {
        auto* item = new QTreeWidgetItem(list_);
        SetCell(item, kExpression, watch.expression);
        SetCell(item, kValue, watch.value);
        // An error takes precedence: a watch both failed and changed gets the note look only.
        if (watch.error)
            MarkAsNote(item, kValue);
        else if (watch.changed)
            item->setForeground(kValue, ChangedBrush());
    }
    // The row that was current stays so (or its successor after a removal),
    // so Delete can be pressed again.
    if (current >= 0 && list_->topLevelItemCount() > 0)
        list_->setCurrentItem(
            list_->topLevelItem(std::min(current, list_->topLevelItemCount() - 1)));
    // Covers the emptied list too, where no row is made current above.
    remove_->setEnabled(list_->currentItem() != nullptr);
}

void WatchPanel::RemoveCurrent() {
    QTreeWidgetItem* item = list_->currentItem();
    // The index is a position in the vector last given to ShowWatches. A slot may rebuild the list
    // during the emit, so the item must not be used afterwards.
    if (item) emit watchRemoved(list_->indexOfTopLevelItem(item));
}

}  // namespace kobaru

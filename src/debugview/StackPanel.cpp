/*
 * Lists the frames of a call stack, one row each, and reports which one the user picks. ShowFrames
 * builds the rows anew and stores each frame's level in its item. A click or Enter goes through
 * Select, which reads that level back and emits frameSelected; the panel does not move the mark
 * itself, that takes another ShowFrames.
 */
#include "debugview/StackPanel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <filesystem>

#include "debugview/PanelLook.h"
#include "debugview/ShownText.h"
#include "text/FilePath.h"

namespace kobaru {
namespace {

// Holds the level as a number, since the text of that column also carries the mark.
constexpr int kLevelRole = Qt::UserRole;

// "main.c:12": the file's name only, the whole path is in the tool tip.
std::string PlaceText(const SourcePlace& place) {
    // A frame without a file gets an empty cell, and one without a line shows the file's name
    // alone.
    if (place.file.empty()) return std::string();
    std::string text = TextOfFilePath(FilePathOf(place.file).filename());
    if (place.line > 0) text += ":" + std::to_string(place.line);
    return text;
}

}  // namespace

StackPanel::StackPanel(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("Stack"));
    setColumnCount(4);
    setHeaderLabels({QStringLiteral("レベル"), QStringLiteral("関数"), QStringLiteral("場所"),
                     QStringLiteral("アドレス")});
    setRootIsDecorated(false);
    SetUpPanelTree(this);
    header()->resizeSection(kLevel, 60);
    header()->resizeSection(kFunction, 160);
    header()->resizeSection(kPlace, 160);
    // Tied to the click and not to a change of the current row, so setCurrentItem in ShowFrames
    // and the arrow keys request no frame.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { Select(item); });
}

void StackPanel::ShowFrames(const std::vector<StackFrame>& frames, int selectedLevel) {
    clear();
    marked_ = -1;
    for (const StackFrame& frame : frames) {
        auto* item = new QTreeWidgetItem(this);
        const bool selected = frame.level == selectedLevel;
        // The mark is a character, so it reads the same in every style.
        item->setText(kLevel, (selected ? QStringLiteral("▶ ") : QStringLiteral("   ")) +
                                  QString::number(frame.level));
        item->setData(kLevel, kLevelRole, frame.level);
        SetCell(item, kFunction, frame.place.function.empty() ? "??" : frame.place.function);
        SetCell(item, kPlace, PlaceText(frame.place));
        // Follows SetCell, so that the tip is the full path and not the short text of the cell.
        item->setToolTip(kPlace, PlainToolTip(frame.place.file));
        SetCell(item, kAddress, frame.place.address);
        if (selected) {
            // Stays -1 when no frame has selectedLevel.
            marked_ = indexOfTopLevelItem(item);
            QFont bold = font();
            bold.setBold(true);
            for (int column = 0; column < columnCount(); ++column) item->setFont(column, bold);
            setCurrentItem(item);
        }
    }
}

void StackPanel::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        Select(currentItem());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void StackPanel::Select(QTreeWidgetItem* item) {
    if (item) emit frameSelected(item->data(kLevel, kLevelRole).toInt());
}

}  // namespace kobaru

#pragma once
// How the debugger's tabs draw their rows: the program's texts as plain,
// bounded cells with the whole text in the tool tip, a changed value in red,
// a note (an error, a row standing for what is left out) in grey italics.
#include <QBrush>
#include <QTreeWidget>
#include <string>

namespace kobaru {

QBrush ChangedBrush();
// Rows of one line, no editing, columns the user can widen.
void SetUpPanelTree(QTreeWidget* tree);
// A cell showing a text of the program.
void SetCell(QTreeWidgetItem* item, int column, const std::string& text);
// The row's text in grey italics; `column` is where its text is.
void MarkAsNote(QTreeWidgetItem* item, int column);
// Whether the cell is drawn as a note.
bool IsNote(const QTreeWidgetItem* item, int column);

}  // namespace kobaru

#pragma once
// The result pane's small commands: copy, select all, its font and background
// colour, and the font size of the two file lists. They change the pane
// directly; the settings are taken from the pane when the program closes:
// the font from pane->font(), the text colour from the pane's
// QPalette::Text, the background from its QPalette::Base.
#include <functional>

#include "dialogs/Choosers.h"

class QPlainTextEdit;

namespace kobaru {

class ResultPaneTools {
public:
    ResultPaneTools(QPlainTextEdit* pane, IFontColorChoosers& choosers);

    void CopyClick();       // selection to the clipboard; nothing without one
    void SelectAllClick();  // selects the whole text

    // Result font: fixed-pitch and scalable only. On OK the chosen face, size,
    // style and colour go to all text already there (the underlines of
    // diagnostic lines follow the chosen style), with redrawing suspended; the
    // caret goes to the start; the font becomes the pane's own font. True when
    // a font was applied (marks the pane keeps outside the text's own
    // formats must then go too, also when the same font was chosen again).
    bool N4Click();

    // Background colour of the pane; unchanged when cancelled.
    void B1Click();

    // List font: only the size is chosen, starting from `currentListFont`; on
    // OK `applyListFontSize` is called with the chosen size in points (the
    // main window's ApplyListFontSize, which sets both lists).
    void N6Click(const QFont& currentListFont, const std::function<void(int)>& applyListFontSize);

    // The pane's font and text colour, as the font dialog starts with them.
    TextFont CurrentResultFont() const;
    // Applies a font and colour to every character and makes it the pane's own.
    void ApplyResultFont(const TextFont& chosen);

private:
    QPlainTextEdit* pane_;
    IFontColorChoosers& choosers_;
};

}  // namespace kobaru

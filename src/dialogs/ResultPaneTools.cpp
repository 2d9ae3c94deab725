/*
 * Carries out the pane's commands on the widget itself, with the font and colour dialogs behind
 * the chooser interface. A cancelled dialog comes back as an empty optional and leaves everything
 * as it was. Text formats and the widget's own font and palette are separate things in Qt, so
 * applying a font has to set both.
 */
#include "dialogs/ResultPaneTools.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>

namespace kobaru {

ResultPaneTools::ResultPaneTools(QPlainTextEdit* pane, IFontColorChoosers& choosers)
    : pane_(pane), choosers_(choosers) {}

void ResultPaneTools::CopyClick() { pane_->copy(); }

void ResultPaneTools::SelectAllClick() { pane_->selectAll(); }

TextFont ResultPaneTools::CurrentResultFont() const {
    return TextFont{pane_->font(), pane_->palette().color(QPalette::Text)};
}

void ResultPaneTools::ApplyResultFont(const TextFont& chosen) {
    // One format change over a long log would otherwise repaint per block.
    pane_->setUpdatesEnabled(false);
    QTextCharFormat format;
    format.setFont(chosen.font);  // face, size and every style bit, underline included
    format.setForeground(chosen.color);
    QTextCursor all(pane_->document());
    all.select(QTextCursor::Document);
    all.setCharFormat(format);  // replaces, so a diagnostic's underline follows the choice
    // The caret goes to the start with no selection, so a selection the user had is dropped.
    QTextCursor start(pane_->document());
    start.setPosition(0);
    pane_->setTextCursor(start);
    pane_->ensureCursorVisible();
    pane_->setUpdatesEnabled(true);

    // CurrentResultFont reads the widget, not the characters; without these lines the next font
    // dialog would open on the old font and colour.
    pane_->setFont(chosen.font);
    QPalette palette = pane_->palette();
    palette.setColor(QPalette::Text, chosen.color);
    pane_->setPalette(palette);
}

bool ResultPaneTools::N4Click() {
    const auto chosen = choosers_.ChooseResultFont(CurrentResultFont());
    if (!chosen) return false;
    ApplyResultFont(*chosen);
    return true;
}

void ResultPaneTools::B1Click() {
    // Works on a copy of the whole palette and replaces Base alone, so the text colour survives.
    QPalette palette = pane_->palette();
    const auto chosen = choosers_.ChooseColor(palette.color(QPalette::Base));
    if (!chosen) return;
    palette.setColor(QPalette::Base, *chosen);
    pane_->setPalette(palette);
}

void ResultPaneTools::N6Click(const QFont& currentListFont,
                              const std::function<void(int)>& applyListFontSize) {
    // The size passes straight to the callback; no list is touched here.
    if (const auto size = choosers_.ChooseFontSize(currentListFont)) applyListFontSize(*size);
}

}  // namespace kobaru

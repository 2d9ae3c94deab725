#include "app/ResultPaneEdit.h"

#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace kobaru {
namespace {

QTextLayout::FormatRange UnderlineRange(const QTextBlock& block) {
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    return {0, block.length(), underline};
}

bool HasUnderline(const QTextBlock& block) {
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
        if (range.format.fontUnderline()) return true;
    return false;
}

}  // namespace

ResultPaneEdit::ResultPaneEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("RichEdit1"));
    setReadOnly(true);
    // Read-only, yet the caret moves and selects with the keys as well.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabChangesFocus(false);
    // A log pane has nothing to undo; keeping a megabyte per make in an undo
    // stack would only cost memory.
    document()->setUndoRedoEnabled(false);
    // The selection stays visible when the pane has no focus (the find dialog
    // keeps the focus while it selects matches here).
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int from, int removed, int added) {
                if (markingDirty_) return;
                ForgetBlockCache();
                // A new style over the whole text (the result font command)
                // replaces the underlines as well.
                if (from == 0 && removed == added && added > 0 &&
                    added >= document()->characterCount() - 1)
                    ClearUnderlines();
            });
}

void ResultPaneEdit::Clear() {
    dirtyFrom_ = dirtyTo_ = -1;
    clear();
    ForgetBlockCache();
    repaint();
}

void ResultPaneEdit::InsertAtEnd(const QString& text) {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    // A plain format: appended text takes the pane's own font and colour.
    end.insertText(text, QTextCharFormat());
}

void ResultPaneEdit::AppendLine(const std::string& line) {
    const QString text = QString::fromStdString(line);
    const QTextBlock last = document()->lastBlock();
    // As a line list adds: after a final line break the line goes in with its
    // own break; after an unfinished last line a break comes first instead.
    if (last.length() <= 1)
        InsertAtEnd(text + QLatin1Char('\n'));
    else
        InsertAtEnd(QLatin1Char('\n') + text);
}

void ResultPaneEdit::AppendText(const std::string& text) {
    if (!text.empty()) InsertAtEnd(QString::fromStdString(text));
}

int ResultPaneEdit::LineCount() const {
    const QTextDocument* doc = document();
    const int blocks = doc->blockCount();
    return doc->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

QTextBlock ResultPaneEdit::BlockAt(int line) const {
    if (cachedLine_ >= 0 && cachedBlock_.isValid()) {
        if (line == cachedLine_) return cachedBlock_;
        if (line == cachedLine_ + 1) {
            cachedBlock_ = cachedBlock_.next();
            cachedLine_ = line;
            return cachedBlock_;
        }
    }
    cachedBlock_ = document()->findBlockByNumber(line);
    cachedLine_ = cachedBlock_.isValid() ? line : -1;
    return cachedBlock_;
}

void ResultPaneEdit::ForgetBlockCache() {
    cachedBlock_ = QTextBlock();
    cachedLine_ = -1;
}

std::string ResultPaneEdit::LineText(int line) const {
    const QTextBlock block = BlockAt(line);
    return block.isValid() ? block.text().toStdString() : std::string();
}

void ResultPaneEdit::UnderlineLine(int line) {
    const QTextBlock block = BlockAt(line);
    if (!block.isValid() || HasUnderline(block)) return;
    QTextLayout* layout = block.layout();
    QList<QTextLayout::FormatRange> formats = layout->formats();
    formats.append(UnderlineRange(block));
    layout->setFormats(formats);
    const int from = block.position();
    const int to = from + block.length();
    if (dirtyFrom_ < 0) {
        dirtyFrom_ = from;
        dirtyTo_ = to;
        // Shown at the latest when control returns to the event loop.
        QMetaObject::invokeMethod(this, &ResultPaneEdit::FlushUnderlines, Qt::QueuedConnection);
    } else {
        dirtyFrom_ = std::min(dirtyFrom_, from);
        dirtyTo_ = std::max(dirtyTo_, to);
    }
}

void ResultPaneEdit::FlushUnderlines() {
    if (dirtyFrom_ < 0) return;
    const int end = document()->characterCount();
    const int from = std::min(dirtyFrom_, end);
    const int length = std::min(dirtyTo_, end) - from;
    dirtyFrom_ = dirtyTo_ = -1;
    if (length <= 0) return;
    markingDirty_ = true;
    document()->markContentsDirty(from, length);
    markingDirty_ = false;
}

bool ResultPaneEdit::LineUnderlined(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.isValid() && HasUnderline(block);
}

void ResultPaneEdit::ClearUnderlines() {
    bool any = false;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        if (layout->formats().isEmpty()) continue;
        layout->clearFormats();
        any = true;
    }
    dirtyFrom_ = dirtyTo_ = -1;
    if (!any) return;
    markingDirty_ = true;
    document()->markContentsDirty(0, document()->characterCount());
    markingDirty_ = false;
}

void ResultPaneEdit::SelectLine(int line) {
    FlushUnderlines();
    const QTextBlock block = BlockAt(line);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void ResultPaneEdit::MoveCaretToEnd() {
    FlushUnderlines();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
}

int ResultPaneEdit::CaretLine() const {
    return document()->findBlock(textCursor().selectionStart()).blockNumber();
}

void ResultPaneEdit::SetFocus() {
    FlushUnderlines();
    setFocus();
}

void ResultPaneEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) ClearUnderlines();
    QPlainTextEdit::changeEvent(event);
}

void ResultPaneEdit::paintEvent(QPaintEvent* event) {
    FlushUnderlines();
    QPlainTextEdit::paintEvent(event);
}

bool ResultPaneEdit::focusNextPrevChild(bool next) {
    if (hasFocus()) return false;
    return QPlainTextEdit::focusNextPrevChild(next);
}

void ResultPaneEdit::keyPressEvent(QKeyEvent* event) {
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Read-only: the Tab is taken and changes nothing.
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace kobaru

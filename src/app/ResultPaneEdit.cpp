#include "app/ResultPaneEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <utility>

#include "diag/SeverityColours.h"
#include "widgets/ColorRef.h"

namespace kobaru {
namespace {

// A line's marks in its block's user state (which is -1 until set): the
// underline in bit 0, the severity above it.
constexpr int kUnderlined = 1;
constexpr int kSeverityShift = 1;
constexpr int kSeverityMask = 3 << kSeverityShift;

int MarksOf(const QTextBlock& block) { return std::max(0, block.userState()); }

// Lines that go in before the pane settles its vertical scroll bar: more
// than any window shows at once.
constexpr int kLinesBeforeBarSettles = 512;

// The length of `text` up to and including its `lines`-th line feed (a CR
// before it stays with it), or the whole length when it has fewer.
qsizetype HeadLength(const QString& text, int lines) {
    qsizetype at = -1;
    for (int i = 0; i < lines; ++i) {
        at = text.indexOf(QLatin1Char('\n'), at + 1);
        if (at < 0) return text.size();
    }
    return at + 1;
}

Severity SeverityOf(int marks) {
    return static_cast<Severity>((marks & kSeverityMask) >> kSeverityShift);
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
                if (markingDirty_ || flushing_) return;
                ForgetBlockCache();
                // The text replaced from outside (the help text, a clear):
                // what was gathered before would have been replaced too.
                if (removed > 0 && removed != added) pending_.clear();
                // A new style over the whole text (the result font command)
                // replaces the marks as well.
                if (from == 0 && removed == added && added > 0 &&
                    added >= document()->characterCount() - 1)
                    ClearUnderlines();
            });
}

void ResultPaneEdit::Clear() {
    pending_.clear();
    clear();
    ForgetBlockCache();
    repaint();
}

void ResultPaneEdit::InsertAtEnd(const QString& text) {
    pending_ += text;
    if (flushQueued_) return;
    flushQueued_ = true;
    QMetaObject::invokeMethod(this, &ResultPaneEdit::Flush, Qt::QueuedConnection);
}

void ResultPaneEdit::Flush() {
    flushQueued_ = false;
    if (pending_.isEmpty()) return;
    const QString text = std::exchange(pending_, QString());
    QScrollBar* bar = verticalScrollBar();
    const bool following = bar->value() == bar->maximum();
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    // A plain format: appended text takes the pane's own font and colour.
    flushing_ = true;
    // The vertical scroll bar appearing narrows the pane, and Qt then lays
    // out every line again and keeps a layout object for each from then on.
    // So while the bar is not shown, a flush of many lines puts the head in
    // first and lets the pane settle its bars before the rest follows.
    const qsizetype head =
        bar->isVisible() ? text.size() : HeadLength(text, kLinesBeforeBarSettles);
    end.insertText(text.first(head), QTextCharFormat());
    if (head < text.size()) {
        QEvent settle(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(this, &settle);
        end.insertText(text.sliced(head), QTextCharFormat());
    }
    flushing_ = false;
    ForgetBlockCache();
    if (following) bar->setValue(bar->maximum());
}

QString ResultPaneEdit::Text() {
    Flush();
    return toPlainText();
}

bool ResultPaneEdit::EndsInsideALine() const {
    if (!pending_.isEmpty()) return pending_.back() != QLatin1Char('\n');
    return document()->lastBlock().length() > 1;
}

void ResultPaneEdit::AppendLine(const std::string& line) {
    const QString text = QString::fromStdString(line);
    // As a line list adds: after a final line break the line goes in with its
    // own break; after an unfinished last line a break comes first instead.
    if (EndsInsideALine())
        InsertAtEnd(QLatin1Char('\n') + text);
    else
        InsertAtEnd(text + QLatin1Char('\n'));
}

void ResultPaneEdit::AppendText(const std::string& text) {
    if (!text.empty()) InsertAtEnd(QString::fromStdString(text));
}

int ResultPaneEdit::LineCount() const {
    const_cast<ResultPaneEdit*>(this)->Flush();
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
    const_cast<ResultPaneEdit*>(this)->Flush();
    const QTextBlock block = BlockAt(line);
    return block.isValid() ? block.text().toStdString() : std::string();
}

void ResultPaneEdit::SetMarks(int line, int marks) {
    Flush();
    QTextBlock block = BlockAt(line);
    if (!block.isValid() || MarksOf(block) == marks) return;
    block.setUserState(marks);
    // One paint, later, shows however many lines were marked meanwhile.
    if (!marksChanged_) {
        marksChanged_ = true;
        viewport()->update();
    }
}

void ResultPaneEdit::UnderlineLine(int line) {
    const QTextBlock block = BlockAt(line);
    if (block.isValid()) SetMarks(line, MarksOf(block) | kUnderlined);
}

void ResultPaneEdit::SetLineSeverity(int line, Severity severity) {
    const QTextBlock block = BlockAt(line);
    if (!block.isValid()) return;
    SetMarks(line,
             (MarksOf(block) & ~kSeverityMask) | (static_cast<int>(severity) << kSeverityShift));
}

bool ResultPaneEdit::LineUnderlined(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.isValid() && (MarksOf(block) & kUnderlined) != 0;
}

Severity ResultPaneEdit::LineSeverity(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.isValid() ? SeverityOf(MarksOf(block)) : Severity::Unknown;
}

QColor ResultPaneEdit::ColourOf(int marks) const {
    const auto colour =
        severityColours_ ? SeverityColour(SeverityOf(marks), static_cast<std::uint32_t>(ToColorRef(
                                                                 palette().color(QPalette::Base))))
                         : std::nullopt;
    return colour ? FromColorRef(static_cast<int>(*colour)) : palette().color(QPalette::Text);
}

QColor ResultPaneEdit::LineColour(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line);
    return ColourOf(block.isValid() ? MarksOf(block) : 0);
}

void ResultPaneEdit::ClearUnderlines() {
    bool any = false;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.userState() <= 0) continue;
        block.setUserState(-1);
        any = true;
    }
    if (any) viewport()->update();
}

void ResultPaneEdit::SetSeverityColours(bool on) {
    if (severityColours_ == on) return;
    severityColours_ = on;
    viewport()->update();
}

void ResultPaneEdit::ApplyMarksToVisibleLines() {
    const QPointF offset = contentOffset();
    const int bottom = viewport()->height();
    int dirtyFrom = -1, dirtyTo = -1;
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        if (blockBoundingGeometry(block).translated(offset).top() > bottom) break;
        const int marks = MarksOf(block);
        QList<QTextLayout::FormatRange> wanted;
        if (marks != 0) {
            QTextCharFormat format;
            if (marks & kUnderlined) format.setFontUnderline(true);
            if (SeverityOf(marks) != Severity::Unknown && severityColours_)
                format.setForeground(ColourOf(marks));
            if (format.propertyCount() > 0) wanted.append({0, block.length(), format});
        }
        QTextLayout* layout = block.layout();
        if (layout->formats() == wanted) continue;
        layout->setFormats(wanted);
        if (dirtyFrom < 0) dirtyFrom = block.position();
        dirtyTo = block.position() + block.length();
    }
    if (dirtyFrom < 0) return;
    // The changed lines are laid out again before they are drawn.
    markingDirty_ = true;
    document()->markContentsDirty(dirtyFrom,
                                  std::min(dirtyTo, document()->characterCount()) - dirtyFrom);
    markingDirty_ = false;
}

void ResultPaneEdit::SelectLine(int line) {
    Flush();
    const QTextBlock block = BlockAt(line);
    if (!block.isValid()) return;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
    // The caret sits at the line's end; the line's start (the file name of
    // a diagnostic) is what must be in view. Lines are not wrapped, so the
    // start is at the left edge.
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void ResultPaneEdit::MoveCaretToEnd() {
    Flush();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
}

int ResultPaneEdit::CaretLine() const {
    const_cast<ResultPaneEdit*>(this)->Flush();
    return document()->findBlock(textCursor().selectionStart()).blockNumber();
}

void ResultPaneEdit::SetFocus() {
    Flush();
    setFocus();
}

void ResultPaneEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) ClearUnderlines();
    QPlainTextEdit::changeEvent(event);
}

void ResultPaneEdit::paintEvent(QPaintEvent* event) {
    marksChanged_ = false;
    // Text still gathered goes in first; the paint this brings on shows it.
    if (!pending_.isEmpty()) {
        Flush();
        viewport()->update();
    }
    ApplyMarksToVisibleLines();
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

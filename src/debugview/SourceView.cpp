/*
 * Shows a source file as plain text beside a painted margin, both driven by the line numbers of
 * file_. ShowFile loads the text and resets the marks and the current line, so SetBreakpoints and
 * SetCurrentLine have to follow it. SourceMargin holds no state: it hands painting, clicks and
 * tool tips to the view, which finds the line from the geometry of the text blocks. Blocks count
 * from 0 and lines from 1, and a block past file_.lines (the note of a cut file, the one block of
 * an empty text) counts as no line.
 */
#include "debugview/SourceView.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "debugview/ShownText.h"
#include "widgets/WindowFonts.h"

namespace kobaru {

// The margin left of the text; the view paints it and reads its clicks.
class SourceMargin final : public QWidget {
public:
    explicit SourceMargin(SourceView* view) : QWidget(view), view_(view) {
        setObjectName(QStringLiteral("SourceMargin"));
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override { return {view_->MarginWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { view_->PaintMargin(event); }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        // The margin's top is level with the viewport's, so a y of the margin can be used as a y
        // of the text without conversion.
        const int line = view_->LineAtY(event->position().toPoint().y());
        if (line > 0) emit view_->marginClicked(line);
    }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const QString tip = view_->MarginToolTip(view_->LineAtY(help->pos().y()));
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), tip, this);
            return true;
        }
        return QWidget::event(event);
    }

private:
    SourceView* view_;
};

namespace {

const QColor kBreakpointColour(204, 0, 0);
const QColor kNoCodeColour(150, 150, 150);
const QColor kInnermostColour(255, 214, 0);
const QColor kCallerColour(80, 176, 80);
const QColor kInnermostLine(255, 248, 196);
const QColor kCallerLine(222, 242, 222);

}  // namespace

SourceView::SourceView(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("SourceView"));
    setReadOnly(true);
    // Read-only, yet the caret moves with the keys: the window's commands
    // act on the caret's line.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    document()->setUndoRedoEnabled(false);
    setFont(FixedPitchFont());
    setTabStopDistance(4 * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
    // Needed before the connections and UpdateMarginWidth, which use margin_. The view is its
    // parent and deletes it. It gets the view's font because MarginWidth measures the digits with
    // that font.
    margin_ = new SourceMargin(this);
    margin_->setFont(font());
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateMarginWidth(); });
    // The text asks for a repaint or reports a scroll by dy pixels; the margin follows, or its
    // numbers would drift from their lines.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0)
            margin_->scroll(0, dy);
        else
            margin_->update(0, rect.y(), margin_->width(), rect.height());
    });
    UpdateMarginWidth();
}

void SourceView::ShowFile(const std::string& path) {
    // Nothing is reset on this path: marks, current line, caret and scroll position stay. The same
    // path with a changed file goes on and loses its marks like another file.
    if (path == file_.path && !ChangedOnDisk(file_)) return;
    marks_.clear();
    current_ = 0;
    if (path.empty()) {
        file_ = SourceFile();
        setPlaceholderText(QString());
        clear();
    } else {
        // file_ is replaced before the text, because setPlainText can emit blockCountChanged, and
        // the margin's width is then worked out from file_.lines. An unreadable file has an empty
        // text, which is what lets the placeholder show.
        file_ = ReadSourceFile(path);
        // A placeholder is drawn as plain text.
        setPlaceholderText(file_.readable ? QString()
                                          : QStringLiteral("このファイルを読めません: ") +
                                                Bounded(FromUtf8(path), kCellChars));
        setPlainText(file_.text);
    }
    UpdateMarginWidth();
    HighlightCurrentLine();
    margin_->update();
}

void SourceView::SetCurrentLine(int line, bool innermost) {
    // A line past the end, for instance 120 in a file of 100 lines, is taken as no line, so the
    // note of a cut file cannot be marked.
    if (line < 0 || line > file_.lines) line = 0;
    const bool moved = line != current_ || innermost != innermost_;
    current_ = line;
    innermost_ = innermost;
    // The same line again leaves the caret and the scroll position where the user put them. After
    // ShowFile has loaded a text current_ is 0, so any valid line counts as moved.
    if (!moved) return;
    HighlightCurrentLine();
    margin_->update();
    if (current_ > 0) BringCurrentLineIntoView();
}

// Expects current_ to be at least 1. A hidden view may not have its final size, so centring is
// left to showEvent.
void SourceView::BringCurrentLineIntoView() {
    // Asked before the caret moves: setting it scrolls it just into view.
    const bool inView = isVisible() && LineInView(current_);
    setTextCursor(QTextCursor(document()->findBlockByNumber(current_ - 1)));
    if (!isVisible())
        centreWhenShown_ = true;
    else if (!inView)
        centerCursor();
}

// setExtraSelections replaces the whole list, so an empty one removes the old highlight. The
// cursor selects nothing; FullWidthSelection makes the background span the whole row.
void SourceView::HighlightCurrentLine() {
    QList<QTextEdit::ExtraSelection> selections;
    if (current_ > 0) {
        QTextEdit::ExtraSelection line;
        line.cursor = QTextCursor(document()->findBlockByNumber(current_ - 1));
        line.format.setBackground(innermost_ ? kInnermostLine : kCallerLine);
        line.format.setProperty(QTextFormat::FullWidthSelection, true);
        selections.append(line);
    }
    setExtraSelections(selections);
}

void SourceView::SetBreakpoints(std::map<int, Breakpoint::State> marks) {
    if (marks == marks_) return;
    marks_ = std::move(marks);
    margin_->update();
}

std::optional<Breakpoint::State> SourceView::BreakpointState(int line) const {
    const auto found = marks_.find(line);
    if (found == marks_.end()) return std::nullopt;
    return found->second;
}

QString SourceView::MarginToolTip(int line) const {
    const auto state = BreakpointState(line);
    // A line without a breakpoint gives nullopt, which compares unequal to NoCode, so the tip is
    // empty and the margin hides it.
    if (state == Breakpoint::State::NoCode) return QStringLiteral("この行にはコードがありません");
    return QString();
}

int SourceView::CaretLine() const {
    if (file_.lines == 0) return 0;
    // With the caret in the note below a cut file this gives the file's last line.
    return std::min(textCursor().blockNumber() + 1, file_.lines);
}

// A line only partly visible counts as outside, which makes BringCurrentLineIntoView centre it.
bool SourceView::LineInView(int line) const {
    const QTextBlock block = document()->findBlockByNumber(line - 1);
    if (line < 1 || !block.isValid()) return false;
    const QRectF rect = blockBoundingGeometry(block).translated(contentOffset());
    return rect.top() >= 0 && rect.bottom() <= viewport()->height();
}

int SourceView::TopLine() const { return firstVisibleBlock().blockNumber() + 1; }

// Walks down from the first visible block, so the cost depends on the height of the view and not
// on the length of the file.
int SourceView::LineAtY(int y) const {
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF rect = blockBoundingGeometry(block).translated(contentOffset());
        if (rect.top() > viewport()->height()) break;
        if (y >= rect.top() && y < rect.bottom()) {
            const int line = block.blockNumber() + 1;
            return line <= file_.lines ? line : 0;
        }
    }
    return 0;
}

// One text height on each side, for the breakpoint and the arrow, and the digits between. With
// 1200 lines, a height of 16 and digits 8 wide: 32 + 4 * 8 + 6 = 70. Taking at least 99 keeps room
// for two digits in short files.
int SourceView::MarginWidth() const {
    const int digits = static_cast<int>(QString::number(std::max(file_.lines, 99)).size());
    const QFontMetrics metrics(font());
    return 2 * metrics.height() + digits * metrics.horizontalAdvance(QLatin1Char('9')) + 6;
}

void SourceView::UpdateMarginWidth() {
    const int width = MarginWidth();
    setViewportMargins(width, 0, 0, 0);
    const QRect area = contentsRect();
    margin_->setGeometry(area.left(), area.top(), width, area.height());
    margin_->update();
}

// The width depends on the line count and the font alone, so a resize only has to fit the margin's
// height.
void SourceView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    margin_->setGeometry(area.left(), area.top(), margin_->width(), area.height());
}

void SourceView::showEvent(QShowEvent* event) {
    QPlainTextEdit::showEvent(event);
    if (!centreWhenShown_) return;
    // Once the window's layouts have given the view its height.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Checked again because this runs later from the event loop: the view may be hidden by
            // then, and the flag has to survive until the next show.
            if (!centreWhenShown_ || !isVisible()) return;
            centreWhenShown_ = false;
            if (current_ > 0) centerCursor();
        },
        Qt::QueuedConnection);
}

void SourceView::PaintMargin(QPaintEvent* event) {
    QPainter painter(margin_);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const int mark = metrics.height();
    // In the example of MarginWidth this is 70 - 16 - 2 = 52: the dot lies in 0 to 16, the number
    // ends at 52 and the arrow spans 55 to 68.
    const int numberRight = margin_->width() - mark - 2;
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF rect = blockBoundingGeometry(block).translated(contentOffset());
        if (rect.top() > event->rect().bottom()) break;
        const int line = block.blockNumber() + 1;
        if (line > file_.lines) break;
        // Above the area to repaint: skipped, not ended, as later blocks may still lie in it.
        if (rect.bottom() < event->rect().top()) continue;
        const int top = static_cast<int>(rect.top());
        const int height = metrics.height();

        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(QRect(mark, top, numberRight - mark, height), Qt::AlignRight,
                         QString::number(line));

        const QRectF dot(2.5, top + 2.5, height - 5, height - 5);
        if (const auto state = BreakpointState(line)) {
            if (*state == Breakpoint::State::NoCode) {
                painter.setPen(QPen(kNoCodeColour, 1.5));
                painter.setBrush(Qt::NoBrush);
            } else {
                painter.setPen(kBreakpointColour.darker(130));
                painter.setBrush(kBreakpointColour);
            }
            painter.drawEllipse(dot);
        }
        if (line == current_) {
            const qreal left = numberRight + 3, right = margin_->width() - 2.0;
            const qreal middle = top + height / 2.0;
            QPainterPath arrow;
            arrow.moveTo(left, top + 3);
            arrow.lineTo(right, middle);
            arrow.lineTo(left, top + height - 3);
            arrow.closeSubpath();
            painter.setPen(QColor(90, 90, 90));
            painter.setBrush(innermost_ ? kInnermostColour : kCallerColour);
            painter.drawPath(arrow);
        }
    }
}

}  // namespace kobaru

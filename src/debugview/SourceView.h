#pragma once
// The source view: the file the program stopped in, read-only, with a margin
// that shows each line's number, its breakpoint and the line the program is
// at. A click in the margin asks for the line's breakpoint to be toggled; the
// view itself only shows the marks it is given.
//
// A step moves the marks and nothing else: the file is read again only when
// another file is to be shown or the file changed on disk, and the current
// line is one extra selection, so a stop costs no new layout of the text.
#include <QPlainTextEdit>
#include <QString>
#include <map>
#include <optional>
#include <string>

#include "debug/DebugState.h"
#include "debugview/SourceFile.h"

namespace kobaru {

class SourceView final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit SourceView(QWidget* parent = nullptr);

    // Shows the file at `path` (absolute), read again only when it is another
    // file than the one shown or has changed on disk; "" shows nothing. The
    // marks of another file are dropped.
    void ShowFile(const std::string& path);
    // The file shown ("" when none), and whether it could be read.
    const std::string& File() const { return file_.path; }
    bool Readable() const { return file_.readable; }
    // The file's lines (a note that the file was cut is not one of them).
    int LineCount() const { return file_.lines; }
    bool Cut() const { return file_.cut; }

    // The line the program is at in the file shown (1-based; 0 for none).
    // `innermost` tells the line the program runs at from a caller's line
    // of the stack, drawn in another colour. A line that moves takes the
    // caret with it and is brought to the middle of the view when it is
    // outside it.
    void SetCurrentLine(int line, bool innermost = true);
    int CurrentLine() const { return current_; }
    bool CurrentLineInnermost() const { return innermost_; }

    // The breakpoints of the file shown, by line.
    void SetBreakpoints(std::map<int, Breakpoint::State> marks);
    std::optional<Breakpoint::State> BreakpointState(int line) const;
    // The margin's tool tip at a line: why a breakpoint there does not stop.
    QString MarginToolTip(int line) const;

    // The line holding the caret (1-based), 0 when no line is shown.
    int CaretLine() const;
    // Whether the whole line is inside the view; the topmost line in it.
    bool LineInView(int line) const;
    int TopLine() const;
    // The line drawn at a height of the margin, 0 for none.
    int LineAtY(int y) const;
    QWidget* Margin() const { return margin_; }

signals:
    void marginClicked(int line);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class SourceMargin;
    void PaintMargin(QPaintEvent* event);
    int MarginWidth() const;
    void UpdateMarginWidth();
    void HighlightCurrentLine();
    void BringCurrentLineIntoView();

    QWidget* margin_;
    SourceFile file_;
    int current_ = 0;
    bool innermost_ = true;
    // The current line moved while the view was hidden: it is brought into
    // view once the view has its size.
    bool centreWhenShown_ = false;
    std::map<int, Breakpoint::State> marks_;
};

}  // namespace kobaru

#pragma once
// RichEdit1, the result pane: a read-only, unwrapped plain text pane that
// stays fast with a build log of a megabyte, and the core's IResultPane on it.
//
// Diagnostic lines are marked (underline, severity) in their text block's
// user state, a plain number the document keeps anyway; the marks become
// formats of the lines' layouts only for the lines being painted. The look is
// that of formatted text (the underline and colour merged over each
// character's own style, so bold, italic and strike-out stay), but a scan of
// ten thousand lines costs a number per line, and no layout is made for a
// line that is never shown. Setting a new font on the pane (the result font
// command applies one to all text) drops the marks, so the lines then show
// exactly the chosen style.
//
// Appended text is gathered and goes into the document in one piece: when
// the pane is next read or painted, when the window next handles its events
// (Flush, which the window's event pump calls first), or at the latest when
// the event loop runs. A make of many quick tools then lays out and repaints
// the pane a few times a second, not once for every tool. While output goes
// in the pane follows it, as long as it was showing the end of the text.
#include <QColor>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "ports/ResultPane.h"

namespace kobaru {

class ResultPaneEdit final : public QPlainTextEdit, public IResultPane {
    Q_OBJECT
public:
    explicit ResultPaneEdit(QWidget* parent = nullptr);

    // IResultPane. Lines are the text's lines as a line list counts them: a
    // line break at the very end does not start another line.
    void Clear() override;
    void AppendLine(const std::string& line) override;
    void AppendText(const std::string& text) override;
    int LineCount() const override;
    std::string LineText(int line) const override;
    void UnderlineLine(int line) override;
    void SetLineSeverity(int line, Severity severity) override;
    void SelectLine(int line) override;
    void MoveCaretToEnd() override;
    int CaretLine() const override;
    void SetFocus() override;

    // Whether the line carries the diagnostic underline.
    bool LineUnderlined(int line) const;
    Severity LineSeverity(int line) const;
    // The colour the line's text is drawn in: its severity's colour on the
    // pane's background, or the pane's text colour.
    QColor LineColour(int line) const;
    // Drops every diagnostic mark.
    void ClearUnderlines();
    // Diagnostic lines coloured by severity, or in the text colour.
    void SetSeverityColours(bool on);
    // Puts the gathered text into the document now.
    void Flush();
    // The whole text, gathered text included.
    QString Text();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Tab stays in the pane instead of moving the focus on.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBlock BlockAt(int line) const;
    void InsertAtEnd(const QString& text);
    // Whether the text (gathered text included) ends inside a line.
    bool EndsInsideALine() const;
    void SetMarks(int line, int marks);
    // Gives the lines about to be painted the formats of their marks.
    void ApplyMarksToVisibleLines();
    QColor ColourOf(int marks) const;
    void ForgetBlockCache();

    // The scan walks the lines in order; stepping from the last block asked
    // for is much cheaper than a lookup by number.
    mutable QTextBlock cachedBlock_;
    mutable int cachedLine_ = -1;
    bool markingDirty_ = false;
    bool severityColours_ = true;
    // Marks changed since the last paint (which has been asked for).
    bool marksChanged_ = false;
    QString pending_;
    bool flushing_ = false;
    bool flushQueued_ = false;
};

}  // namespace kobaru

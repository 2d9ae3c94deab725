#pragma once
// RichEdit1, the result pane: a read-only, unwrapped plain text pane that
// stays fast with a build log of a megabyte, and the core's IResultPane on it.
//
// Diagnostic lines are underlined through formats set on the lines' layouts,
// not by changing the document's character formats: the look is the same
// (underline merged over each character's own style, so bold, italic and
// strike-out stay), but a scan of ten thousand lines costs about as much as
// showing the text at all. Setting a new font on the pane (the result font
// command applies one to all text) drops these underlines, so the lines then
// show exactly the chosen style.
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
    void SelectLine(int line) override;
    void MoveCaretToEnd() override;
    int CaretLine() const override;
    void SetFocus() override;

    // Whether the line carries the diagnostic underline.
    bool LineUnderlined(int line) const;
    // Drops every diagnostic underline.
    void ClearUnderlines();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Tab stays in the pane instead of moving the focus on.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBlock BlockAt(int line) const;
    void InsertAtEnd(const QString& text);
    // Underlined lines are relaid out together, once, before they are shown.
    void FlushUnderlines();
    void ForgetBlockCache();

    // The scan walks the lines in order; stepping from the last block asked
    // for is much cheaper than a lookup by number.
    mutable QTextBlock cachedBlock_;
    mutable int cachedLine_ = -1;
    int dirtyFrom_ = -1;
    int dirtyTo_ = -1;
    bool markingDirty_ = false;
};

}  // namespace kobaru

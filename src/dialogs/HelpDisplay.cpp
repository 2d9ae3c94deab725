/*
 * Turns help content into text in a QPlainTextEdit. ShowHelp wraps the pane in a small adapter and
 * leaves the choice of content to DisplayHelp, which reaches the widget through the adapter's
 * three calls; rich text goes on to ShowRtfDocument, which can also be called directly.
 */
#include "dialogs/HelpDisplay.h"

#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>

#include "help/HelpFile.h"
#include "help/RtfReader.h"
#include "text/PreviewText.h"
#include "widgets/WindowFonts.h"

namespace kobaru {

namespace {

QTextCharFormat FormatOf(const RtfCharFormat& run) {
    QTextCharFormat format;
    // A face the file names but this machine lacks is drawn by the window's.
    if (!run.face.empty())
        format.setFontFamilies(QStringList{QString::fromStdString(run.face)} + WindowFaces());
    // The run's size is in half points: 21 becomes 10.5 points.
    format.setFontPointSize(run.halfPoints / 2.0);
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    format.setFontStrikeOut(run.strikeout);
    // Without a colour no foreground is set, so the text keeps following the pane's palette.
    if (run.color) format.setForeground(QColor(run.color->red, run.color->green, run.color->blue));
    return format;
}

}  // namespace

void ShowRtfDocument(QPlainTextEdit* pane, const RtfDocument& document) {
    pane->setUpdatesEnabled(false);
    pane->clear();
    QTextCursor cursor(pane->document());
    // Groups the insertions into one edit, so the document is laid out once at the end and not per
    // run.
    cursor.beginEditBlock();
    bool first = true;
    for (const auto& paragraph : document.paragraphs) {
        // A cleared document already holds one empty block, which the first paragraph fills; a
        // block inserted for it too would leave a blank line on top.
        if (!first) cursor.insertBlock();
        first = false;
        for (const auto& run : paragraph.runs)
            cursor.insertText(QString::fromStdString(run.text), FormatOf(run.format));
    }
    cursor.endEditBlock();
    // Shows the help from its top.
    pane->moveCursor(QTextCursor::Start);
    pane->setUpdatesEnabled(true);
}

namespace {

// The result pane as the help command sees it.
class HelpPaneOnEdit : public IHelpPane {
public:
    explicit HelpPaneOnEdit(QPlainTextEdit* pane) : pane_(pane) {}
    void Clear() override { pane_->clear(); }
    void ShowPlainText(const std::string& text) override {
        // NULs and invalid UTF-8 show as U+FFFD, as in a preview.
        pane_->setPlainText(QString::fromStdString(MakePreviewText(text, false)));
    }
    void ShowRichText(const RtfDocument& document) override { ShowRtfDocument(pane_, document); }

private:
    QPlainTextEdit* pane_;
};

}  // namespace

void ShowHelp(QPlainTextEdit* pane, const std::string& executablePath, IUserPort& port) {
    // The adapter does not own the pane and lives for this call alone.
    HelpPaneOnEdit helpPane(pane);
    DisplayHelp(executablePath, helpPane, port);
}

}  // namespace kobaru

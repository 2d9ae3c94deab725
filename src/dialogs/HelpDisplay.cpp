#include "dialogs/HelpDisplay.h"

#include <QPlainTextEdit>
#include <QTextCharFormat>
#include <QTextCursor>

#include "platform/FileSystem.h"
#include "util/Errors.h"
#include "util/PathRules.h"
#include "utilities/PreviewText.h"
#include "utilities/RtfReader.h"

namespace kobaru {

namespace {

QTextCharFormat FormatOf(const RtfCharFormat& run) {
    QTextCharFormat format;
    if (!run.face.empty()) format.setFontFamilies({QString::fromStdString(run.face)});
    format.setFontPointSize(run.halfPoints / 2.0);
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    format.setFontStrikeOut(run.strikeout);
    if (run.color) format.setForeground(QColor(run.color->red, run.color->green, run.color->blue));
    return format;
}

}  // namespace

void ShowRtfDocument(QPlainTextEdit* pane, const RtfDocument& document) {
    pane->setUpdatesEnabled(false);
    pane->clear();
    QTextCursor cursor(pane->document());
    cursor.beginEditBlock();
    bool first = true;
    for (const auto& paragraph : document.paragraphs) {
        if (!first) cursor.insertBlock();
        first = false;
        for (const auto& run : paragraph.runs)
            cursor.insertText(QString::fromStdString(run.text), FormatOf(run.format));
    }
    cursor.endEditBlock();
    pane->moveCursor(QTextCursor::Start);
    pane->setUpdatesEnabled(true);
}

void ShowHelp(QPlainTextEdit* pane, const std::string& executablePath, const QString& builtInHelp,
              IUserPort& port) {
    const std::string path = ChangeExtension(executablePath, ".txt");
    pane->clear();
    if (FileExists(path)) {
        const auto bytes = ReadFileContents(path);
        if (!bytes) throw KobaruError(path + " を読み込めません");
        if (IsRtfText(*bytes)) {
            ShowRtfDocument(pane, ReadRtf(*bytes));
        } else {
            // The same cleaning as a preview: NULs and invalid UTF-8 show as
            // U+FFFD, CR LF becomes one line end.
            pane->setPlainText(QString::fromStdString(MakePreviewText(*bytes, false)));
        }
    } else {
        pane->setPlainText(builtInHelp);
    }
    port.Beep();
}

}  // namespace kobaru

// The help command on a real pane and real files beside a stand-in
// executable path: the help file as rich text or plain text, the built-in
// text without it, and the error of a file that cannot be read.
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <filesystem>

#include "dialogs/HelpDisplay.h"
#include "help/HelpText.h"
#include "support/TempDir.h"
#include "support/gui/ScriptedDialogs.h"
#include "text/Errors.h"
#include "widgets/WindowFonts.h"

using namespace kobaru;
using kobaru::testing::ScriptedUserPort;
using kobaru::testing::TempDir;

namespace {

// Fetched from the same function as the program's text, so the tests keep working when the wording
// changes. It is set up before main runs.
const QString kBuiltIn = QString::fromStdString(kobaru::BuiltInHelpText());

// The position is that of a character, counted from 0, and must be less than the length of the
// text.
QTextCharFormat FormatAt(const QPlainTextEdit& pane, int position) {
    QTextCursor c(pane.document());
    c.setPosition(position + 1);  // a cursor reports the format of the character before it
    return c.charFormat();
}

}  // namespace

class HelpDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheHelpFileOrTheBuiltInText_data() {
        QTest::addColumn<QByteArray>("file");  // empty: no help file
        QTest::addColumn<QString>("shown");
        QTest::newRow("no help file") << QByteArray() << kBuiltIn;
        // Both kinds of break end up as a single line feed in the pane's text, while the tab is
        // kept. The bytes are read as UTF-8.
        QTest::newRow("plain text") << QByteArray("ヘルプ\r\n\tmain.c(1)\r\n")
                                    << QString::fromUtf8("ヘルプ\n\tmain.c(1)\n");
        // The length of 4 is given because the array holds a NUL byte, at which a plain C string
        // would end. The NUL and the byte 0xFF, which never occurs in UTF-8, each come out as the
        // replacement character U+FFFD.
        QTest::newRow("plain text with bytes that are no text")
            << QByteArray("a\0b\xFF", 4) << QString::fromUtf8("a\uFFFDb\uFFFD");
        QTest::newRow("rich text") << QByteArray(
                                          "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}\\f0 Plain {\\b "
                                          "Bold}\\par Next\\u12354?}")
                                   << QString::fromUtf8("Plain Bold\nNextあ");
        // Both groups are left open at the end of the data; the text read up to there is still
        // shown.
        QTest::newRow("truncated rich text shows what it can")
            << QByteArray("{\\rtf1 {\\b half") << QStringLiteral("half");
    }
    void showsTheHelpFileOrTheBuiltInText() {
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        TempDir dir;
        // Only the path is used. No program exists there; the help file is looked for beside it
        // under the same name with .txt.
        const std::string exe = dir.file("kobaru");
        if (!file.isEmpty()) dir.write("kobaru.txt", file.toStdString());
        QPlainTextEdit pane;
        // Old build output, which must be gone after the call in all the rows.
        pane.setPlainText("SHC build output");
        ScriptedUserPort port;

        ShowHelp(&pane, exe, port);

        QCOMPARE(pane.toPlainText(), shown);
        QCOMPARE(port.Beeps(), 1);
        // The beep is the only thing the user port was asked for: no message box was opened.
        QCOMPARE(port.events.size(), std::size_t(1));
    }

    void richTextKeepsItsFormatting() {
        TempDir dir;
        // One letter for each format, so the position of a letter tells which format to check. RTF
        // gives sizes in half points: \fs20 is 10 points and \fs40 is 20. The empty first entry of
        // the colour table is number 0, the automatic colour, which makes \cf1 the red one.
        dir.write("kobaru.txt",
                  "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}{\\f1 Serif;}}"
                  "{\\colortbl;\\red255\\green0\\blue0;}"
                  "\\f0\\fs20 A{\\b B}{\\i C}{\\ul D}{\\strike E}{\\cf1 F}{\\f1\\fs40 G}}");
        QPlainTextEdit pane;
        ScriptedUserPort port;
        ShowHelp(&pane, dir.file("kobaru"), port);
        QCOMPARE(pane.toPlainText(), QStringLiteral("ABCDEFG"));

        const auto a = FormatAt(pane, 0);
        // The file's face, drawn by the window's faces where it is missing.
        QCOMPARE(a.fontFamilies().toStringList(), QStringList{"Courier"} + WindowFaces());
        QCOMPARE(a.fontPointSize(), 10.0);
        // A weight of 0 is accepted as well as Normal, so the test passes whether or not the
        // weight is set explicitly.
        QVERIFY(!a.fontWeight() || a.fontWeight() == QFont::Normal);
        QVERIFY(!a.fontItalic() && !a.fontUnderline() && !a.fontStrikeOut());
        QVERIFY(!a.hasProperty(QTextFormat::ForegroundBrush));  // automatic colour: the pane's
        // From here on each letter is checked for the one attribute its group turns on.
        QCOMPARE(FormatAt(pane, 1).fontWeight(), int(QFont::Bold));
        QVERIFY(FormatAt(pane, 2).fontItalic());
        QVERIFY(FormatAt(pane, 3).fontUnderline());
        QVERIFY(FormatAt(pane, 4).fontStrikeOut());
        QCOMPARE(FormatAt(pane, 5).foreground().color(), QColor(255, 0, 0));
        QCOMPARE(FormatAt(pane, 6).fontFamilies().toStringList(),
                 QStringList{"Serif"} + WindowFaces());
        QCOMPARE(FormatAt(pane, 6).fontPointSize(), 20.0);
    }

    void whatIsNoFileAtTheHelpPathGivesTheBuiltInText() {
        TempDir dir;
        // A directory of that name is there but is no file, so it is treated like a missing help
        // file and not like an unreadable one.
        std::filesystem::create_directory(dir.path() / "kobaru.txt");
        QPlainTextEdit pane;
        ScriptedUserPort port;
        // The extension of the program is replaced, not added to: kobaru.exe leads to kobaru.txt.
        ShowHelp(&pane, dir.file("kobaru.exe"), port);
        QCOMPARE(pane.toPlainText(), kBuiltIn);
        QCOMPARE(port.Beeps(), 1);
    }

    void unreadableHelpFileReportsAndLeavesThePaneEmpty() {
        TempDir dir;
        // A regular file whose reading fails whoever reads it.
        std::filesystem::create_symlink("/proc/self/mem", dir.path() / "kobaru.txt");
        QPlainTextEdit pane;
        pane.setPlainText("SHC build output");
        ScriptedUserPort port;
        QString message;
        try {
            ShowHelp(&pane, dir.file("kobaru"), port);
        } catch (const KobaruError& error) {
            message = QString::fromUtf8(error.what());
        }
        // If nothing was thrown, the message is still empty and this check fails, so no separate
        // test for the exception is needed. Only the beginning is compared, as the rest may carry
        // the system's own wording.
        QVERIFY(message.startsWith(
            QString::fromStdString(dir.file("kobaru.txt") + " を読み込めません")));
        // The earlier output is gone even though the help could not be shown.
        QCOMPARE(pane.toPlainText(), QString());
        QVERIFY(port.events.empty());  // no beep
    }
};

QTEST_MAIN(HelpDisplayTest)
#include "HelpDisplayTest.moc"

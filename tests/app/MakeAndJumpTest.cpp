// The make on the real window against the stand-in tool programs (real
// processes, real pipes): the pane's text, the underlined diagnostics, the
// selected first one; then double-clicks on result lines and list entries
// reaching the editor start with the right arguments.
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <algorithm>
#include <filesystem>

#include "app/FileListBox.h"
#include "app/ResultPaneEdit.h"
#include "app/StatusBarPanels.h"
#include "project/ProjectFile.h"
#include "standin/StandinCalls.h"
#include "support/gui/WindowFixture.h"
#include "widgets/ErrorGuard.h"

using namespace kobaru;
using namespace kobaru::testing;

namespace {

// A program folder with the stand-in as the tool chain, a project with one C
// source, and an editor program file beside the program.
struct MakeFixture {
    explicit MakeFixture(const std::string& editorArg)
        : tools(std::filesystem::path(w.root.file("tools"))) {
        project = w.WriteSh2Project({"prj/main.c"});
        w.root.write("prj/main.c", "int main(void) { return 0; }\n");
        editor = w.root.write("bin/editor", "");
        w.root.write("bin/kobaru.ini", "[Setting]\r\nCompilerPath=" + tools.Path("SHC.exe") +
                                           "\r\nEditorPath=" + editor +
                                           "\r\nEditorArg=" + editorArg +
                                           "\r\nObjConv=1\r\nProjectFile=" + project + "\r\n");
        tools.Script("SHC",
                     "record\noutput\nout main.c(3): error 100: bad thing\nout plain line\n");
        tools.Script("lnk", "record\noutput\nout ** 1 unresolved symbol\n");
        tools.Script("cnvs", "record\noutput\nout converted\n");
    }

    WindowFixture w;
    standin::ToolFolder tools;
    std::string editor;
    std::string project;
};

QPoint LinePoint(ResultPaneEdit* pane, int line, int column) {
    QTextCursor cursor(pane->document()->findBlockByNumber(line));
    cursor.setPosition(cursor.position() + column);
    return pane->cursorRect(cursor).center();
}

// As the window system delivers a double-click: the first click's press and
// release, then the double-click. (QTest's own double-click on a widget sends
// only the last part.)
void DoubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
}

}  // namespace

class MakeAndJumpTest : public QObject {
    Q_OBJECT
private slots:
    void makeShowsOutputUnderlinesDiagnosticsAndSelectsTheFirst();
    void doubleClickOnDiagnosticStartsTheEditorAtItsLine();
    void doubleClickOnListEntryOpensIt();
    void closeConfirmedDuringAMakeWaitsForItsEnd();
};

void MakeAndJumpTest::makeShowsOutputUnderlinesDiagnosticsAndSelectsTheFirst() {
    MakeFixture f("%F");
    TForm1& form = f.w.Create();
    f.w.Show();
    auto* pane = f.w.Child<ResultPaneEdit>("RichEdit1");
    pane->AppendText("output of an earlier make\n");

    QTest::mouseClick(f.w.Child<QPushButton>("Button1"), Qt::LeftButton);

    // Compiler, linker, converter: each tool after the first behind a blank line.
    QCOMPARE(pane->toPlainText(), QStringLiteral("main.c(3): error 100: bad thing\nplain line\n"
                                                 "\n** 1 unresolved symbol\n\nconverted\n"));
    const std::vector<standin::Call> calls = f.tools.Calls();
    QCOMPARE(calls.size(), std::size_t(3));
    QCOMPARE(calls[0]["name"], std::string("SHC"));
    QCOMPARE(calls[0]["cwd"], f.w.root.file("prj"));
    QCOMPARE(calls[1]["name"], std::string("lnk"));
    QCOMPARE(calls[2]["name"], std::string("cnvs"));

    for (int line = 0; line < pane->LineCount(); ++line)
        QVERIFY2(pane->LineUnderlined(line) == (line == 0 || line == 3),
                 qPrintable(QStringLiteral("line %1").arg(line)));
    QCOMPARE(pane->textCursor().selectedText(), QStringLiteral("main.c(3): error 100: bad thing"));
    QCOMPARE(pane->CaretLine(), 0);
    QVERIFY(pane->hasFocus());
    auto* status = f.w.Child<StatusBarPanels>("StatusBar1");
    QCOMPARE(status->PanelText(0), QString());
    QCOMPARE(status->PanelText(1), QString::fromStdString(f.project));
    QVERIFY(!form.Make.Running);
    // The make ends with a beep; nothing else was asked or shown.
    QCOMPARE(f.w.user.events, (std::vector<UserEvent>{{UserEvent::Beep, {}, {}}}));
}

void MakeAndJumpTest::doubleClickOnDiagnosticStartsTheEditorAtItsLine() {
    MakeFixture f("/jl=%L %F");
    TForm1& form = f.w.Create();
    f.w.Show();
    QTest::mouseClick(f.w.Child<QPushButton>("Button1"), Qt::LeftButton);
    auto* pane = f.w.Child<ResultPaneEdit>("RichEdit1");

    // Not a diagnostic, and a diagnostic without a place: only the word
    // under the mouse is selected.
    DoubleClick(pane->viewport(), LinePoint(pane, 1, 1));
    QCOMPARE(pane->textCursor().selectedText(), QStringLiteral("plain"));
    DoubleClick(pane->viewport(), LinePoint(pane, 3, 4));
    QVERIFY(f.w.starter.starts.empty());
    QVERIFY(f.w.user.Notices().empty());

    // The caret stands on line 1; the double-click's own line is the one used.
    pane->SelectLine(1);
    DoubleClick(pane->viewport(), LinePoint(pane, 0, 1));
    QCOMPARE(f.w.starter.starts.size(), std::size_t(1));
    const RecordingStarter::Start& start = f.w.starter.starts[0];
    QCOMPARE(start.program, f.editor);
    QCOMPARE(start.args, (std::vector<std::string>{"/jl=3", "main.c"}));
    QCOMPARE(start.workDir, form.ProjectData.WorkDir);
    QCOMPARE(start.workDir, f.w.root.file("prj"));
    // Then the pane's own double-click: the word under the mouse.
    QCOMPARE(pane->textCursor().selectedText(), QStringLiteral("main"));
    QCOMPARE(pane->CaretLine(), 0);
}

void MakeAndJumpTest::doubleClickOnListEntryOpensIt() {
    MakeFixture f("/jl=%L %F");
    TForm1& form = f.w.Create();
    f.w.Show();
    auto* list = f.w.Child<FileListBox>("ListBox1");
    const QPoint entry = list->visualRect(list->model()->index(0, 0)).center();
    DoubleClick(list->viewport(), entry);
    QCOMPARE(f.w.starter.starts.size(), std::size_t(1));
    QCOMPARE(f.w.starter.starts[0].args, (std::vector<std::string>{form.ProjectData.SrcFiles[0]}));

    // Nothing selected in the edit list: nothing happens.
    auto* edits = f.w.Child<FileListBox>("ListBox2");
    DoubleClick(edits->viewport(), QPoint(10, 10));
    QCOMPARE(f.w.starter.starts.size(), std::size_t(1));

    // Without an editor: the notice, and no start.
    form.AppSettings.EditorPath.clear();
    DoubleClick(list->viewport(), entry);
    QCOMPARE(f.w.starter.starts.size(), std::size_t(1));
    QCOMPARE(f.w.user.Notices().back(), std::string("エディタを設定してください"));
}

// Records what the pane held when the window went away.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget* window, ResultPaneEdit* pane) : pane_(pane) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) textAtHide = pane_->toPlainText();
        return false;
    }
    QString textAtHide;

private:
    ResultPaneEdit* pane_;
};

void MakeAndJumpTest::closeConfirmedDuringAMakeWaitsForItsEnd() {
    MakeFixture f("%F");
    TForm1& form = f.w.Create();
    f.w.Show();
    auto* pane = f.w.Child<ResultPaneEdit>("RichEdit1");
    HideWatcher watcher(&form, pane);
    const auto settingsBefore = TempDir::read(f.w.SettingsFile());

    // The close request waits among the events that the make lets run
    // before its first tool.
    f.w.user.Answer(true);
    QMetaObject::invokeMethod(&form, &QWidget::close, Qt::QueuedConnection);
    QTest::mouseClick(f.w.Child<QPushButton>("Button1"), Qt::LeftButton);
    QCoreApplication::processEvents();

    // Asked once, settings written, and the window stayed until the last
    // tool's output was in.
    QCOMPARE(f.w.user.events.front(),
             (UserEvent{UserEvent::Question, "　終了しますか？", " Kobaru "}));
    QCOMPARE(static_cast<int>(
                 std::count_if(f.w.user.events.begin(), f.w.user.events.end(),
                               [](const UserEvent& e) { return e.kind == UserEvent::Question; })),
             1);
    QVERIFY(TempDir::read(f.w.SettingsFile()) != settingsBefore);
    QCOMPARE(f.tools.Calls().size(), std::size_t(3));
    QVERIFY(!form.isVisible());
    QVERIFY2(watcher.textAtHide.endsWith(QStringLiteral("converted\n")),
             qPrintable(watcher.textAtHide));
}

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    MakeAndJumpTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MakeAndJumpTest.moc"

// The make on the real window while its tools run (stand-in tools, real
// processes and pipes): the window handles its events, the pane grows as
// output comes, Stop and Esc end the make, the final text is that of a make
// that shows each tool's output only when the tool has ended, diagnostic
// lines are coloured by severity, F4 and Shift+F4 walk them, and terminal
// escape sequences never reach the pane.
#include <sys/prctl.h>
#include <sys/wait.h>

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <functional>

#include "app/ResultPaneEdit.h"
#include "app/StatusBarPanels.h"
#include "make/MakeSequence.h"
#include "project/ProjectFile.h"
#include "standin/StandinCalls.h"
#include "support/gui/WindowFixture.h"
#include "widgets/ColorRef.h"
#include "widgets/ErrorGuard.h"

using namespace kobaru;
using namespace kobaru::testing;

namespace {

// A program folder with the stand-in as the tool chain and as the editor,
// and a project of `sources` C sources.
struct LiveFixture {
    explicit LiveFixture(int sources = 1) : tools(std::filesystem::path(w.root.file("tools"))) {
        std::filesystem::create_directories(w.root.file("prj"));
        TProjectData data;
        for (int i = 0; i < sources; ++i) {
            const std::string name = "prj/m" + std::to_string(i) + ".c";
            w.root.write(name, "int x;\n");
            data.SrcFiles.push_back(w.root.file(name));
        }
        data.Options.CpuType = "sh2";
        data.Options.ObjType = "machinecode";
        project = w.root.file("prj/prj1.prj");
        ScriptedUserPort quiet;
        WriteProjectFile(project, data, quiet);
        editor = w.root.write("bin/editor", "");
        w.root.write("bin/kobaru.ini",
                     "[Setting]\r\nCompilerPath=" + tools.Path("SHC.exe") +
                         "\r\nEditorPath=" + editor +
                         "\r\nEditorArg=+%L %F\r\nObjConv=1\r\nProjectFile=" + project + "\r\n");
        for (const char* t : {"SHC", "lnk", "cnvs"}) tools.Script(t, "record\n");
    }

    TForm1& Start() {
        TForm1& form = w.Create();
        w.Show();
        return form;
    }
    ResultPaneEdit* Pane() const { return w.Child<ResultPaneEdit>("RichEdit1"); }
    void Make() const { QTest::mouseClick(w.Child<QPushButton>("Button1"), Qt::LeftButton); }

    WindowFixture w;
    standin::ToolFolder tools;
    std::string project;
    std::string editor;
};

// Runs `step` every few milliseconds for as long as the window handles its
// events; `step` returns false once it is done. Gives up (and says so) after
// ten seconds, so a window that never lets it finish fails instead of hanging.
class WhileRunning : public QObject {
public:
    explicit WhileRunning(std::function<bool()> step) : step_(std::move(step)) {
        timer_.setInterval(2);
        connect(&timer_, &QTimer::timeout, this, [this] {
            ++fires;
            if (!step_() || clock_.elapsed() > 10000) {
                gaveUp = step_ && clock_.elapsed() > 10000;
                timer_.stop();
            }
        });
        clock_.start();
        timer_.start();
    }
    int fires = 0;
    bool gaveUp = false;

private:
    std::function<bool()> step_;
    QTimer timer_;
    QElapsedTimer clock_;
};

// Counts the paints a widget gets, and for a label the texts it showed:
// the paints that drew a text other than the one drawn before.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        ++paints;
        if (const auto* label = qobject_cast<QLabel*>(watched)) {
            if (texts.isEmpty() || texts.back() != label->text()) texts << label->text();
        }
        return false;
    }
    int paints = 0;
    QStringList texts;
};

QString Text(const ResultPaneEdit* pane) { return pane->toPlainText(); }

// The orphans of a stopped tool come to this process instead of init, so a
// test can see how they ended.
class AdoptOrphans {
public:
    AdoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~AdoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
};

// As the seed's make showed output: each tool's whole text at once when the
// tool has ended, with no window events while it runs.
class FrozenRunner final : public IToolRunner {
public:
    ToolRunEnd RunTool(const ToolCommand& command, const std::string& workDir, char* buffer,
                       std::size_t capacity, const ToolRunWatch& watch) override {
        const ToolRunEnd end = kobaru::RunTool(command, workDir, buffer, capacity);
        watch.output(std::string_view(buffer, std::strlen(buffer)));
        return end;
    }
};

// The pixels of a line that are drawn in `colour`.
int PixelsOfColour(ResultPaneEdit* pane, int line, const QColor& colour) {
    const QImage image = pane->viewport()->grab().toImage();
    const QTextCursor start(pane->document()->findBlockByNumber(line));
    const QRect caret = pane->cursorRect(start);
    const QRect rect =
        QRect(0, caret.top(), image.width(), caret.height() + 2).intersected(image.rect());
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb()) ++count;
    return count;
}

}  // namespace

class LiveMakeTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowHandlesItsEventsWhileAToolRuns();
    void stopEndsTheToolAndAllItStarted_data();
    void stopEndsTheToolAndAllItStarted();
    void theFinalTextIsThatOfAMakeThatShowsOutputOnlyAtEachToolsEnd();
    void diagnosticLinesAreColouredBySeverity();
    void keysWalkTheDiagnosticsAndStartTheEditor();
    void escapeSequencesNeverReachThePane();
    void statusTextsArePaintedAtAHumanRate();
};

void LiveMakeTest::theWindowHandlesItsEventsWhileAToolRuns() {
    LiveFixture f;
    // The compiler prints a line, then waits for a sign from the test, which
    // only a window that goes on handling its events can give.
    f.tools.Script("SHC", "out first line\nwaitfile go.script\nout second line\n");
    TForm1& form = f.Start();
    ResultPaneEdit* pane = f.Pane();
    PaintCounter panePaints(pane->viewport());
    QMenu* makeMenu = form.findChild<QMenu*>(QStringLiteral("MakeMenu"));

    QString paneWhileRunning;
    int paintsAtFirstLine = -1;
    bool menuOpened = false, resized = false, stopEnabled = false;
    const int widthBefore = pane->width();
    WhileRunning during([&] {
        if (!Text(pane).contains(QStringLiteral("first line"))) return true;
        if (paintsAtFirstLine < 0) {
            paintsAtFirstLine = panePaints.paints;
            form.resize(form.width() + 60, form.height());
            makeMenu->popup(form.mapToGlobal(QPoint(20, 20)));
            return true;
        }
        // The pane has been painted with the line, the layout has followed
        // the new size, the menu is open.
        if (panePaints.paints == paintsAtFirstLine || pane->width() == widthBefore ||
            !makeMenu->isVisible())
            return true;
        menuOpened = true;
        resized = true;
        makeMenu->hide();
        stopEnabled = form.findChild<QPushButton*>(QStringLiteral("StopButton"))->isEnabled();
        paneWhileRunning = Text(pane);
        f.tools.Script("go", "");
        return false;
    });
    f.Make();

    QVERIFY(!during.gaveUp);
    QVERIFY(menuOpened);
    QVERIFY(resized);
    QVERIFY(stopEnabled);
    // The pane grew before the tool ended.
    QCOMPARE(paneWhileRunning, QStringLiteral("first line\n"));
    QVERIFY(Text(pane).startsWith(QStringLiteral("first line\nsecond line\n")));
    QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("StopButton"))->isEnabled());
    QVERIFY(!form.Make.Running);
}

void LiveMakeTest::stopEndsTheToolAndAllItStarted_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("the Stop button") << false;
    QTest::newRow("the Esc key") << true;
}

void LiveMakeTest::stopEndsTheToolAndAllItStarted() {
    QFETCH(bool, byEscape);
    AdoptOrphans adopt;
    LiveFixture f(2);
    // The compiler starts a process of its own, prints, and would then run a
    // minute before making its object.
    f.tools.Script("SHC", "record\nsleeper\nout main.c(3) : error: x\nsleep 60000\noutput\n");
    TForm1& form = f.Start();
    ResultPaneEdit* pane = f.Pane();
    auto* stop = form.findChild<QPushButton*>(QStringLiteral("StopButton"));
    QVERIFY(!stop->isEnabled());

    WhileRunning during([&] {
        if (!Text(pane).contains(QStringLiteral("error: x"))) return true;
        if (byEscape)
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            QTest::mouseClick(stop, Qt::LeftButton);
        return false;
    });
    f.Make();
    QVERIFY(!during.gaveUp);

    QCOMPARE(Text(pane), QStringLiteral("main.c(3) : error: x\n") +
                             QString::fromUtf8(kMakeStoppedLine) + QLatin1Char('\n'));
    const auto calls = f.tools.Calls();
    QCOMPARE(calls.size(), std::size_t(2));  // the compiler and its own process
    QCOMPARE(calls[0]["name"], std::string("SHC"));
    QCOMPARE(calls[1]["name"], std::string("sleeper"));
    // Nothing of the tool runs any more: the process it started has ended
    // by the stop's signal, and the tool itself has been reaped.
    int status = 0;
    QCOMPARE(::waitpid(calls[1].Pid(), &status, WNOHANG), calls[1].Pid());
    QVERIFY(WIFSIGNALED(status));
    standin::WaitUntilReaped(calls[0].Pid());
    QVERIFY(!std::filesystem::exists(f.w.root.file("prj/m0.obj")));
    // The window as after any make: scanned, the beep, the outcome shown,
    // Stop disabled again.
    QVERIFY(pane->LineUnderlined(0));
    QCOMPARE(pane->textCursor().selectedText(), QStringLiteral("main.c(3) : error: x"));
    QCOMPARE(f.w.user.Beeps(), 1);
    QVERIFY(!stop->isEnabled());
    QVERIFY(!form.Make.Running);
    auto* outcome = f.w.Child<QLabel>("StatusBar1Panel2");
    QVERIFY(outcome->isVisible());
    QVERIFY2(outcome->text().startsWith(QStringLiteral("エラー 1　警告 0　")),
             qPrintable(outcome->text()));
}

void LiveMakeTest::theFinalTextIsThatOfAMakeThatShowsOutputOnlyAtEachToolsEnd() {
    // Outputs that a piecewise read could spoil: characters and CR-LF pairs
    // cut between two writes, a NUL, stdout and stderr mixed, a tool that
    // prints nothing, a last line without a break, and more than a pipe holds.
    const std::string compiler =
        "out SH C/C++ Compiler\n"
        "outraw m.c(3) : warning: \\xe5\\xa4\n"
        "sleep 40\n"
        "outraw \\x89\\xe6\\x95\\xb0 unused\\x0d\n"
        "sleep 40\n"
        "outraw \\nm.c(9) : error: bad\\x0d\\n\n"
        "alternate 3\n"
        "flood 200000\n"
        "out after the flood\n";
    const std::string linker =
        "out ** L2310 (E) Undefined external symbol\noutraw before\\0after\n";
    const std::string converter = "outraw no final break";

    QString texts[2];
    std::vector<int> underlined[2];
    QString selected[2];
    for (int frozen = 0; frozen < 2; ++frozen) {
        LiveFixture f(2);
        FrozenRunner frozenRunner;
        if (frozen) f.w.runner = &frozenRunner;
        f.tools.Script("SHC", compiler);
        f.tools.Script("lnk", linker);
        f.tools.Script("cnvs", converter);
        f.Start();
        f.Make();
        ResultPaneEdit* pane = f.Pane();
        texts[frozen] = Text(pane);
        for (int line = 0; line < pane->LineCount(); ++line)
            if (pane->LineUnderlined(line)) underlined[frozen].push_back(line);
        selected[frozen] = pane->textCursor().selectedText();
    }
    // The CR-LF the compiler's reads cut in two is one line break.
    QVERIFY(texts[0].contains(QStringLiteral("m.c(3) : warning: 変数 unused\nm.c(9)")));
    QVERIFY(texts[0].contains(QStringLiteral("Undefined external symbol\nbefore\n")));
    QVERIFY(texts[0].endsWith(QStringLiteral("\nno final break")));
    QCOMPARE(texts[0], texts[1]);
    QCOMPARE(underlined[0], underlined[1]);
    QVERIFY(!underlined[0].empty());
    QCOMPARE(selected[0], selected[1]);
}

void LiveMakeTest::diagnosticLinesAreColouredBySeverity() {
    LiveFixture f;
    f.tools.Script("SHC",
                   "out plain line\n"                                          // 0
                   "out m.c(3) : error: expected ';' before 'return'\n"        // 1
                   "out m.c(4) : warning: unused variable 'x'\n"               // 2
                   "out m.c(5) : note: declared here\n"                        // 3
                   "out m.c(12) : 2225 (E) Undeclared name\n"                  // 4
                   "out m.c(13) : 1300 (W) Function not declared\n"            // 5
                   "out m.c(14) : 0010 (I) Optimization skipped\n"             // 6
                   "out m.c(15): something odd\n"                              // 7
                   "out ** SHC.exe: fatal error: nothere.c: No such file\n");  // 8
    f.Start();
    f.Make();
    ResultPaneEdit* pane = f.Pane();
    // Nothing selected, so every line shows its own colour.
    pane->MoveCaretToEnd();
    QCoreApplication::processEvents();

    const Severity expected[] = {Severity::Unknown, Severity::Error, Severity::Warning,
                                 Severity::Other,   Severity::Error, Severity::Warning,
                                 Severity::Other,   Severity::Error, Severity::Error};
    const QColor text = pane->palette().color(QPalette::Text);
    for (int line = 0; line < 9; ++line) {
        QCOMPARE(pane->LineSeverity(line), expected[line]);
        const QColor colour = pane->LineColour(line);
        QCOMPARE(colour == text, expected[line] == Severity::Unknown);
        // Drawn in that colour, on the screen.
        QVERIFY2(PixelsOfColour(pane, line, colour) > 0, qPrintable(QString::number(line)));
    }
    QCOMPARE(pane->LineColour(1), pane->LineColour(4));
    QVERIFY(pane->LineColour(1) != pane->LineColour(2));
    QVERIFY(pane->LineColour(2) != pane->LineColour(3));
    const QColor darkBackgroundError = pane->LineColour(1);
    QCOMPARE(f.w.Child<QLabel>("StatusBar1Panel2")->text().left(10),
             QStringLiteral("エラー 4　警告 2"));

    // On a light background the darker shades are taken.
    f.w.choosers.color = QColor(Qt::white);
    f.w.form->B1Click();
    QCoreApplication::processEvents();
    QVERIFY(pane->LineColour(1) != darkBackgroundError);
    QVERIFY(PixelsOfColour(pane, 1, pane->LineColour(1)) > 0);
    QVERIFY(PixelsOfColour(pane, 1, darkBackgroundError) == 0);

    // Colours off: every line in the text colour, the underlines stay.
    const QColor lightBackgroundError = pane->LineColour(1);
    pane->SetSeverityColours(false);
    QCoreApplication::processEvents();
    QCOMPARE(pane->LineColour(1), pane->palette().color(QPalette::Text));
    QCOMPARE(PixelsOfColour(pane, 1, lightBackgroundError), 0);
    QVERIFY(PixelsOfColour(pane, 1, pane->palette().color(QPalette::Text)) > 0);
    QVERIFY(pane->LineUnderlined(1));
}

void LiveMakeTest::keysWalkTheDiagnosticsAndStartTheEditor() {
    LiveFixture f;
    f.tools.Script("SHC",
                   "out compiling\n"                   // 0
                   "out m.c(3) : error: a\n"           // 1
                   "out context line\n"                // 2
                   "out ** 1 message\n"                // 3: no place
                   "out sub/s.c(12) : warning: b\n");  // 4
    TForm1& form = f.Start();
    f.Make();
    ResultPaneEdit* pane = f.Pane();
    QCOMPARE(pane->CaretLine(), 1);

    const auto lastStart = [&] { return f.w.starter.starts.back(); };
    // The first F4 visits the diagnostic the make selected.
    QTest::keyClick(&form, Qt::Key_F4);
    QCOMPARE(f.w.starter.starts.size(), std::size_t(1));
    QCOMPARE(lastStart().program, f.editor);
    QCOMPARE(lastStart().args, (std::vector<std::string>{"+3", "m.c"}));
    QCOMPARE(lastStart().workDir, f.w.root.file("prj"));
    // On to a line without a place: selected, no editor.
    QTest::keyClick(&form, Qt::Key_F4);
    QCOMPARE(pane->textCursor().selectedText(), QStringLiteral("** 1 message"));
    QCOMPARE(f.w.starter.starts.size(), std::size_t(1));
    QTest::keyClick(&form, Qt::Key_F4);
    QCOMPARE(pane->CaretLine(), 4);
    QCOMPARE(lastStart().args, (std::vector<std::string>{"+12", "sub/s.c"}));
    // None further: a beep, nothing moves.
    QTest::keyClick(&form, Qt::Key_F4);
    QCOMPARE(f.w.user.Beeps(), 2);  // the make's and this one
    QCOMPARE(pane->CaretLine(), 4);
    // Back with Shift+F4.
    QTest::keyClick(&form, Qt::Key_F4, Qt::ShiftModifier);
    QTest::keyClick(&form, Qt::Key_F4, Qt::ShiftModifier);
    QCOMPARE(pane->CaretLine(), 1);
    QCOMPARE(lastStart().args, (std::vector<std::string>{"+3", "m.c"}));
    QCOMPARE(f.w.starter.starts.size(), std::size_t(3));

    // A click elsewhere moves the start: F4 goes on from the clicked line.
    pane->SelectLine(2);
    QTest::keyClick(&form, Qt::Key_F4);
    QCOMPARE(pane->CaretLine(), 3);
    // Make and find have keys of their own too.
    QTest::keyClick(&form, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(f.w.user.Beeps(), 3);
    QCOMPARE(f.tools.Calls().size(), std::size_t(4));  // the linker and converter, twice
    QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(form.findChild<QDialog*>(QStringLiteral("FindDialog1"))->isVisible());
}

void LiveMakeTest::escapeSequencesNeverReachThePane() {
    LiveFixture f;
    // A compiler forcing its colours into the pipe.
    f.tools.Script(
        "SHC",
        "out \\x1b[01m\\x1b[Km.c(3) :\\x1b[m\\x1b[K \\x1b[01;31m\\x1b[Kerror:\\x1b[m\\x1b[K "
        "bad\n"
        "outraw \\x1b]0;title\\x07done\\x1b[\n"
        "sleep 30\n"
        "out 0m.\n");
    TForm1& form = f.Start();
    f.Make();
    ResultPaneEdit* pane = f.Pane();
    // The linker's and converter's separators follow.
    QCOMPARE(Text(pane), QStringLiteral("m.c(3) : error: bad\ndone.\n\n\n"));
    QVERIFY(pane->LineUnderlined(0));
    QCOMPARE(pane->LineSeverity(0), Severity::Error);
    QTest::keyClick(&form, Qt::Key_F4);
    QCOMPARE(f.w.starter.starts.size(), std::size_t(1));
    QCOMPARE(f.w.starter.starts[0].args, (std::vector<std::string>{"+3", "m.c"}));
}

void LiveMakeTest::statusTextsArePaintedAtAHumanRate() {
    constexpr int kSources = 40;
    LiveFixture f(kSources);
    f.tools.Script("SHC", "out compiled\n");
    f.Start();
    ResultPaneEdit* pane = f.Pane();
    PaintCounter activity(f.w.Child<QLabel>("StatusBar1Panel0"));
    QElapsedTimer clock;
    clock.start();
    f.Make();
    const qint64 elapsed = clock.elapsed();

    // Forty-two tools and a scan of 81 lines: the activity panel shows a new
    // text at most every 100 ms (and once at the start), never once per tool
    // or per line, and is not painted for every tool either.
    const QString seen = activity.texts.join(QLatin1Char('|'));
    QVERIFY2(activity.texts.size() <= elapsed / StatusBarPanels::kRepaintIntervalMs + 2,
             qPrintable(QStringLiteral("%1 in %2 ms").arg(seen).arg(elapsed)));
    QVERIFY2(activity.paints < 42, qPrintable(QString::number(activity.paints)));
    // The final texts: the seed's empty activity text, and the outcome.
    QCoreApplication::processEvents();
    auto* status = f.w.Child<StatusBarPanels>("StatusBar1");
    QCOMPARE(status->PanelText(0), QString());
    // Shown on the screen once the interval has passed.
    QTRY_COMPARE(f.w.Child<QLabel>("StatusBar1Panel0")->text(), QString());
    QVERIFY(status->PanelText(2).startsWith(QStringLiteral("エラー 0　警告 0　")));
    QCOMPARE(Text(pane).count(QStringLiteral("compiled\n")), kSources);
}

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    LiveMakeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LiveMakeTest.moc"

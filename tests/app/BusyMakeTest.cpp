// The window while a make runs (stand-in tools, real processes): every
// command that would change what the make works with (the project, its
// lists, the current folder, the settings, the project folder's files, the
// result pane) is refused with a beep and a notice, and changes nothing; a
// project opened in the middle of a make can no longer lose its files to it.
#include <QAction>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/FileListBox.h"
#include "app/ResultPaneEdit.h"
#include "app/StatusBarPanels.h"
#include "make/MakeBusyGuard.h"
#include "platform/FileSystem.h"
#include "project/ProjectFile.h"
#include "standin/StandinCalls.h"
#include "support/gui/WindowFixture.h"
#include "widgets/ErrorGuard.h"

using namespace kobaru;
using namespace kobaru::testing;
namespace fs = std::filesystem;

namespace {

// A program folder with the stand-in as the tool chain and the editor, and
// a project in prj/ whose sources the list names by bare name, as a
// hand-written project file does. The compiler prints a line and then
// waits until the test lets it go on.
struct BusyFixture {
    BusyFixture() : tools(fs::path(w.root.file("tools"))) {
        fs::create_directories(w.root.file("prj"));
        for (const char* name : {"prj/m.c", "prj/led.c", "prj/notes.txt", "prj/old.bak"})
            w.root.write(name, "int x;\n");
        TProjectData data;
        data.SrcFiles = {"m.c", "led.c"};
        data.EditFiles = {"notes.txt", "m.c"};
        data.Options.CpuType = "sh2";
        data.Options.ObjType = "machinecode";
        project = w.root.file("prj/prj1.prj");
        ScriptedUserPort quiet;
        WriteProjectFile(project, data, quiet);
        const std::string editor = w.root.write("bin/editor", "");
        w.root.write("bin/kobaru.ini",
                     "[Setting]\r\nCompilerPath=" + tools.Path("SHC.exe") +
                         "\r\nEditorPath=" + editor +
                         "\r\nEditorArg=%F\r\nObjConv=1\r\nProjectFile=" + project + "\r\n");
        tools.Script("SHC", "record\nout compiling\nwaitfile go.script\noutput\n");
    }

    TForm1& Start() {
        TForm1& form = w.Create();
        w.Show();
        return form;
    }
    ResultPaneEdit* Pane() const { return w.Child<ResultPaneEdit>("RichEdit1"); }

    // Makes, and runs `during` once the compiler has printed its line and
    // waits; the compiler goes on when `during` has returned.
    bool MakeWith(const std::function<void()>& during) {
        bool ran = false;
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        poll.setInterval(2);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            const bool waiting = Pane()->toPlainText().contains(QStringLiteral("compiling"));
            if (!waiting && clock.elapsed() < 10000) return;
            poll.stop();
            if (waiting) {
                during();
                ran = true;
            }
            tools.Script("go", "");
        });
        poll.start();
        QTest::mouseClick(w.Child<QPushButton>("Button1"), Qt::LeftButton);
        return ran;
    }

    WindowFixture w;
    standin::ToolFolder tools;
    std::string project;
};

// What the project and the folder were when the command came.
struct Snapshot {
    explicit Snapshot(const TForm1& form)
        : project(form.ProjectData.ProjectFile),
          workDir(form.ProjectData.WorkDir),
          sources(form.ProjectData.SrcFiles),
          edits(form.ProjectData.EditFiles),
          modified(form.ProjectData.Modified),
          folder(CurrentFolder()) {}
    bool operator==(const Snapshot&) const = default;
    std::string project, workDir;
    std::vector<std::string> sources, edits;
    int modified;
    std::string folder;
};

const std::vector<UserEvent> kRefusal = {{UserEvent::Beep, {}, {}},
                                         {UserEvent::Notice, kBusyMakingNotice, {}}};

}  // namespace

class BusyMakeTest : public QObject {
    Q_OBJECT
private slots:
    void commandsThatWouldChangeTheMakeAreRefused_data();
    void commandsThatWouldChangeTheMakeAreRefused();
    void openingAnotherProjectDuringAMakeLeavesItsFilesAlone();
};

void BusyMakeTest::commandsThatWouldChangeTheMakeAreRefused_data() {
    QTest::addColumn<QString>("command");
    for (const char* command : {"N1", "O1", "N3", "M1", "D1", "E1", "C1", "N5", "H1", "Button2",
                                "Button3", "Button4", "Button5", "ListBox1 drag", "ListBox2 drag"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

void BusyMakeTest::commandsThatWouldChangeTheMakeAreRefused() {
    QFETCH(QString, command);
    BusyFixture f;
    TForm1& form = f.Start();
    for (const char* name : {"ListBox1", "ListBox2"}) f.w.Child<FileListBox>(name)->SelectRow(0);

    std::optional<Snapshot> before;
    std::vector<UserEvent> said;
    QString paneAfter;
    const bool ran = f.MakeWith([&] {
        before.emplace(form);
        const std::size_t shown = f.w.user.events.size();
        if (command.endsWith(QStringLiteral(" drag"))) {
            FileListBox* list = f.w.Child<FileListBox>(qPrintable(command.section(' ', 0, 0)));
            emit list->entryDropped(1);
        } else if (command.startsWith(QStringLiteral("Button"))) {
            QTest::mouseClick(f.w.Child<QPushButton>(qPrintable(command)), Qt::LeftButton);
        } else {
            f.w.Child<QAction>(qPrintable(command))->trigger();
        }
        said.assign(f.w.user.events.begin() + static_cast<long>(shown), f.w.user.events.end());
        paneAfter = f.Pane()->toPlainText();
        QVERIFY(Snapshot(form) == *before);
    });

    QVERIFY(ran);
    QCOMPARE(said, kRefusal);
    // No dialog opened, no question asked, the make's report left alone.
    QVERIFY(f.w.files.requests.empty());
    QVERIFY(f.w.user.unscripted.empty());
    QCOMPARE(paneAfter, QStringLiteral("compiling\n"));
    QVERIFY(fs::exists(f.w.root.file("prj/old.bak")));
    // The make went on to its end as it began.
    QVERIFY(!form.Make.Running);
    QVERIFY(Snapshot(form) == *before);
    QCOMPARE(f.tools.Calls().size(), std::size_t(4));
    QVERIFY(f.Pane()->toPlainText().startsWith(QStringLiteral("compiling\n\ncompiling\n")));
}

void BusyMakeTest::openingAnotherProjectDuringAMakeLeavesItsFilesAlone() {
    BusyFixture f;
    // Another project whose folder holds files of the same bare names,
    // hand-written among them.
    fs::create_directories(f.w.root.file("other"));
    for (const char* name : {"other/led.c", "other/led.src", "other/led.obj"})
        f.w.root.write(name, "hand-written\n");
    TProjectData otherData;
    otherData.SrcFiles = {"led.c"};
    const std::string other = f.w.root.file("other/other.prj");
    ScriptedUserPort quiet;
    WriteProjectFile(other, otherData, quiet);
    TForm1& form = f.Start();
    const std::string folder = CurrentFolder();
    f.w.files.Answer(other);

    QVERIFY(f.MakeWith([&] { f.w.Child<QAction>("O1")->trigger(); }));

    f.w.files.answers.clear();
    for (const char* name : {"other/led.src", "other/led.obj"})
        QCOMPARE(TempDir::read(f.w.root.file(name)), std::string("hand-written\n"));
    QCOMPARE(f.w.user.events.front(), kRefusal.front());
    QCOMPARE(f.w.user.events.at(1), kRefusal.back());
    QVERIFY(f.w.files.requests.empty());
    // The make's own project is still open, in its own folder.
    QCOMPARE(form.ProjectData.ProjectFile, f.project);
    QCOMPARE(CurrentFolder(), folder);
    QCOMPARE(f.w.Child<StatusBarPanels>("StatusBar1")->PanelText(1),
             QString::fromStdString(f.project));
    QVERIFY(fs::exists(f.w.root.file("prj/led.obj")));
}

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    BusyMakeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BusyMakeTest.moc"

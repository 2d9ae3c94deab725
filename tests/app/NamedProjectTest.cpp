// The main window started with a project named on the command line: that
// project is opened instead of the last one, through the open command.
#include <QListView>
#include <QTest>
#include <filesystem>

#include "app/ResultPaneEdit.h"
#include "app/StatusBarPanels.h"
#include "project/ProjectFile.h"
#include "settings/SettingsFile.h"
#include "support/gui/WindowFixture.h"
#include "widgets/ErrorGuard.h"

using namespace kobaru;
using namespace kobaru::testing;

namespace {

// Reads the rows through the model's display data, so the comparisons check text, order and count
// together. An empty model gives an empty list.
QStringList Rows(const QListView* list) {
    QStringList rows;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        rows << list->model()->index(i, 0).data().toString();
    return rows;
}

// Writes a real project file under the temporary folder and returns its full path, which the tests
// use both as a setting and as the named project.
std::string WriteProject(const TempDir& dir, const std::string& name,
                         std::vector<std::string> sources, std::vector<std::string> edits) {
    TProjectData project;
    project.SrcFiles = std::move(sources);
    project.EditFiles = std::move(edits);
    project.Options.CpuType = "sh4";
    // A port of its own keeps whatever the writing reports out of the window's recorded notices,
    // which the tests compare whole.
    ScriptedUserPort quiet;
    const std::string path = dir.file(name);
    // The name may carry a subfolder: "named/n.prj" needs "named" to exist first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteProjectFile(path, project, quiet);
    return path;
}

// A settings file whose last project is `project`.
std::string LastProjectSettings(const std::string& project) {
    return "[Setting]\r\nProjectFile=" + project + "\r\n";
}

}  // namespace

class NamedProjectTest : public QObject {
    Q_OBJECT
private slots:
    void theNamedProjectFillsTheListsAndTheStatusBar();
    void aRejectedNameLeavesAnEmptyProject();
};

void NamedProjectTest::theNamedProjectFillsTheListsAndTheStatusBar() {
    TempDir projects;
    const std::string last = WriteProject(projects, "last/last.prj", {"/src/last.c"}, {});
    const std::string named =
        WriteProject(projects, "named/n.prj", {"/src/one.c", "/src/two.c"}, {"/src/one.h"});
    // Both projects exist and differ in their sources, so the list contents tell which one was
    // opened. The CPU type cannot, as both hold "sh4".
    WindowFixture w(LastProjectSettings(last));
    // Has to be set before Create, since the project is opened while the window is being made.
    w.namedProject = named;
    TForm1& form = w.Create();
    w.Show();

    QCOMPARE(Rows(w.Child<QListView>("ListBox1")), (QStringList{"/src/one.c", "/src/two.c"}));
    QCOMPARE(Rows(w.Child<QListView>("ListBox2")), QStringList{"/src/one.h"});
    QCOMPARE(w.Child<StatusBarPanels>("StatusBar1")->PanelText(1), QString::fromStdString(named));
    QCOMPARE(form.ProjectData.Options.CpuType, std::string("sh4"));
    // Opening a project also moves the process's working directory to that project's folder, here
    // "named" and not "last".
    QCOMPARE(std::filesystem::current_path().string(), projects.file("named"));
    // The open command's report, shown while the window is made.
    QCOMPARE(w.user.Notices(), std::vector<std::string>{named + " を読み込みました"});

    // The named project is the one the settings keep at the close.
    w.user.Answer(true);  // end?
    QVERIFY(form.close());
    QVERIFY(w.user.unscripted.empty());
    // The settings file started out with the last project, so finding the named one shows that it
    // was rewritten.
    QCOMPARE(ReadSettingsFile(w.SettingsFile()).ProjectFile, named);
}

void NamedProjectTest::aRejectedNameLeavesAnEmptyProject() {
    TempDir projects;
    // A valid last project, so the empty lists below prove that a rejected name does not fall back
    // to it.
    const std::string last = WriteProject(projects, "last/last.prj", {"/src/last.c"}, {});
    // The file exists and is readable, but has only a foreign section, so its content is what gets
    // it rejected.
    const std::string other = projects.write("other.prj", "[Other]\r\nthis=is not ours\r\n");
    WindowFixture w(LastProjectSettings(last));
    w.namedProject = other;
    TForm1& form = w.Create();
    w.Show();

    QCOMPARE(w.user.Notices(),
             std::vector<std::string>{" 有効なプロジェクトファイルではありません"});
    QCOMPARE(Rows(w.Child<QListView>("ListBox1")), QStringList{});
    QCOMPARE(Rows(w.Child<QListView>("ListBox2")), QStringList{});
    QCOMPARE(w.Child<StatusBarPanels>("StatusBar1")->PanelText(1), QString());
    // The rejected path is not kept as the current project either.
    QCOMPARE(form.ProjectData.ProjectFile, std::string());
    QCOMPARE(form.ProjectData.Options.CpuType, std::string());
    QCOMPARE(w.Child<ResultPaneEdit>("RichEdit1")->toPlainText(), QString());
}

int main(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    NamedProjectTest test;
    // The number of failed tests becomes the exit code, zero meaning that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "NamedProjectTest.moc"

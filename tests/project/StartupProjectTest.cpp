// The project start-up opens: the one named on the command line through the
// open command, else the last one.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "ProjectTestSupport.h"
#include "project/ProjectCommands.h"
#include "project/StartupProject.h"
#include "support/FakeResultPane.h"
#include "support/NativePath.h"
#include "support/RecordingStatusBar.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"

using namespace kobaru;
using namespace kobaru::testing;
namespace fs = std::filesystem;

namespace {

// The tests compare whole UserEvent values in order, so every beep counts: a message shown without
// its beep, or a beep without its message, fails the comparison.
const UserEvent kBeep{UserEvent::Beep, {}, {}};
UserEvent Note(const std::string& text) { return {UserEvent::Notice, text, {}}; }

class StartupProjectTest : public ::testing::Test {
protected:
    // Declared before root, because root is initialised from it. Members are destroyed in reverse
    // order, so guard goes before dir does.
    TempDir dir;
    // The folder as the current directory reports it.
    std::string root = fs::canonical(dir.path()).string();
    CurrentFolderGuard guard;
    ScriptedUserPort user;
    RecordingStatusBar status;
    FakeResultPane pane;

    // Joins with a "/" and passes the joined part through Native, so Path("start/p.prj") is root,
    // a separator, start, a separator and p.prj. Callers give relative names without a leading
    // slash.
    std::string Path(const std::string& relative) const { return root + Native("/" + relative); }
};

}  // namespace

// Names are resolved against the current folder, so the test first moves into "start". None of the
// named files exists there or elsewhere, which shows that a name is turned into a path without the
// file having to be present.
TEST_F(StartupProjectTest, OnlyOneArgumentThatIsNoOptionNamesAProject) {
    fs::create_directories(dir.path() / "start");
    ASSERT_TRUE(SetCurrentFolder(Path("start")));
    struct Case {
        std::vector<std::string> arguments;
        std::optional<std::string> named;
    };
    // From root/start, "../other/./p.prj" steps out of start and drops the ".", giving
    // root/other/p.prj, while an absolute path comes back as it is. "./-dash.prj" starts with a
    // dot and so is a name; one empty argument or two names give nullopt.
    const Case cases[] = {
        {{}, std::nullopt},
        {{"p.prj"}, Path("start/p.prj")},
        {{"../other/./p.prj"}, Path("other/p.prj")},
        {{Path("elsewhere/q.prj")}, Path("elsewhere/q.prj")},
        {{"./-dash.prj"}, Path("start/-dash.prj")},
        {{"with blank.prj"}, Path("start/with blank.prj")},
        // Qt's own options, alone or with their values, and anything else
        // the desktop does not start the program with.
        {{"-reverse"}, std::nullopt},
        {{"-platform", "xcb"}, std::nullopt},
        {{"-platform", "no-such-platform", "-reverse"}, std::nullopt},
        {{"a.prj", "b.prj"}, std::nullopt},
        {{""}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        EXPECT_EQ(ProjectNamedOnCommandLine(c.arguments), c.named);
    }
}

// Both projects list a library in a folder that is gone, so reading either one leaves a trace in
// the events. The exact event list then proves that the named project was read and the last one
// was not.
TEST_F(StartupProjectTest, ANamedProjectIsOpenedInsteadOfTheLastOne) {
    // The library lies in SH/LIB beside the compiler's SH/BIN. The repair keeps the file name and
    // changes the folder, so /gone/SHCPICF.LIB becomes SH/LIB/SHCPICF.LIB.
    const std::string compiler = dir.write("SH/BIN/SHC.exe", "");
    dir.write("SH/LIB/SHCPICF.LIB", "");
    // Were the last project read, its library repair would be reported too.
    const std::string last = dir.write("last/last.prj",
                                       "[Kobaru_Prj]\r\nLastAccess=x\r\n"
                                       "[LibFiles]\r\nNo.01=" +
                                           Native("/gone/SHCPICF.LIB") + "\r\n");
    const std::string named =
        "[Kobaru_Prj]\r\nLastAccess=x\r\n[Option]\r\nCpuType=sh4\r\n"
        "[LibFiles]\r\nNo.01=" +
        Native("/gone/SHCPICF.LIB") + "\r\n[SrcFiles]\r\nNo.01=a.c\r\n[EditFiles]\r\nNo.01=a.h\r\n";
    dir.write("named/n.prj", named);
    ASSERT_TRUE(SetCurrentFolder(root));
    TProjectData p;
    // The last project is handed over in p.ProjectFile; the name from the command line must win
    // over it and then replace it there.
    p.ProjectFile = last;
    OpenProjectAtStartup(p, Path("named/n.prj"), compiler, dir.file("app/bin"), user, status, pane);

    // The open command's messages: the library repair, then the report.
    EXPECT_EQ(user.events,
              (std::vector<UserEvent>{kBeep,
                                      Note("指定ライブラリのフォルダを [ " +
                                           dir.file("SH/LIB/SHCPICF.LIB") + " ] に置き換えました"),
                                      kBeep, Note(Path("named/n.prj") + " を読み込みました")}));
    EXPECT_EQ(p.ProjectFile, Path("named/n.prj"));
    EXPECT_EQ(p.WorkDir, Path("named"));
    EXPECT_EQ(p.SrcFiles, std::vector<std::string>{"a.c"});
    EXPECT_EQ(p.EditFiles, std::vector<std::string>{"a.h"});
    EXPECT_EQ(p.Options.CpuType, "sh4");
    EXPECT_EQ(p.Modified, 1);  // repaired
    EXPECT_EQ(pane.clears, 1);
    EXPECT_EQ(status.project, std::vector<std::string>{Path("named/n.prj")});
    // Opening also moves the process into the project's folder; the test began in root.
    EXPECT_EQ(CurrentFolder(), Path("named"));
}

// The last project is valid and lists last.c, so falling back to it after a rejection would show
// in p. What is expected instead is an empty project, with the current folder left as it was.
TEST_F(StartupProjectTest, ARejectedNameLeavesAnEmptyProjectInTheStartingFolder) {
    const std::string last = dir.write(
        "last/last.prj", "[Kobaru_Prj]\r\nLastAccess=x\r\n[SrcFiles]\r\nNo.01=last.c\r\n");
    dir.write("start/notes.prj", "[Notes]\r\nthis is another program's project\r\n");
    dir.write("start/main.c", "int main(void) { return 0; }\r\n");
    fs::create_directories(dir.path() / "start" / "folder.prj");
    const std::string rejected = " 有効なプロジェクトファイルではありません";
    struct Case {
        const char* name;
        std::string path;
        std::vector<UserEvent> events;
    };
    const Case cases[] = {
        {"another program's .prj", Path("start/notes.prj"), {kBeep, Note(rejected)}},
        {"a C source", Path("start/main.c"), {kBeep, Note(rejected)}},
        {"missing", Path("start/gone.prj"), {kBeep, Note(rejected)}},
        {"a folder", Path("start/folder.prj"), {kBeep, Note(rejected)}},
        {"a line break", Path("start/a\nb.prj"), {kBeep, Note(kLineBreakInPathMessage)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again in each pass, and the ports below are new as well, so that one case cannot
        // leave its folder or its events to the next.
        ASSERT_TRUE(SetCurrentFolder(Path("start")));
        ScriptedUserPort u;
        RecordingStatusBar s;
        FakeResultPane resultPane;
        TProjectData p;
        p.ProjectFile = last;
        OpenProjectAtStartup(p, c.path, "", dir.file("app/bin"), u, s, resultPane);

        EXPECT_EQ(u.events, c.events);
        // The project is compared with a default one, although p.ProjectFile named the last
        // project before the call.
        EXPECT_TRUE(SameProject(p, TProjectData{}));
        // The status bar is told once, with an empty name. The pane keeps its contents, whereas a
        // project that is opened by name clears it once.
        EXPECT_EQ(s.project, std::vector<std::string>{""});
        EXPECT_EQ(resultPane.clears, 0);
        EXPECT_EQ(CurrentFolder(), Path("start"));
    }
}

// With nullopt the project in p.ProjectFile is read quietly: the status bar gets its path, but
// there is no message and the pane is not cleared.
TEST_F(StartupProjectTest, WithoutANameTheLastProjectIsRestored) {
    const std::string last = dir.write(
        "last/last.prj", "[Kobaru_Prj]\r\nLastAccess=x\r\n[SrcFiles]\r\nNo.01=last.c\r\n");
    ASSERT_TRUE(SetCurrentFolder(root));
    TProjectData p;
    p.ProjectFile = last;
    OpenProjectAtStartup(p, std::nullopt, "", dir.file("app/bin"), user, status, pane);

    EXPECT_TRUE(user.events.empty());  // no open command: no report
    EXPECT_EQ(p.SrcFiles, std::vector<std::string>{"last.c"});
    // Expected as dir.file and not as Path, because the folder is taken from the path given in
    // p.ProjectFile and not from the current folder.
    EXPECT_EQ(p.WorkDir, dir.file("last"));
    EXPECT_EQ(pane.clears, 0);
    EXPECT_EQ(status.project, std::vector<std::string>{last});
}

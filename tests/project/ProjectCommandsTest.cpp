/*
 * Checks the commands that create, open and save a project and the restoring of one at startup,
 * using real files in a temporary folder. Scripted dialogs and answers drive the commands, while
 * the status bar, result pane and user port record what they did. New and open first settle
 * unsaved changes through a save callback and only then replace the project. Opening, saving and
 * restoring can also move the current folder, so tests set it beforehand wherever the starting
 * point matters.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>

#include "ProjectTestSupport.h"
#include "ports/ResultPane.h"
#include "project/ProjectCommands.h"
#include "project/ProjectFile.h"
#include "support/NativePath.h"
#include "support/RecordingStatusBar.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"
#include "text/Errors.h"

using namespace kobaru;
using namespace kobaru::testing;
using kobaru::testing::Native;
namespace fs = std::filesystem;

namespace {

// Counts the calls to Clear, the one pane effect these tests look at; the other overrides only
// satisfy the interface.
struct CountingResultPane : IResultPane {
    void Clear() override { ++clears; }
    void AppendLine(const std::string&) override {}
    void AppendText(const std::string&) override {}
    int LineCount() const override { return 0; }
    std::string LineText(int) const override { return {}; }
    void UnderlineLine(int) override {}
    void SelectLine(int) override {}
    void MoveCaretToEnd() override {}
    int CaretLine() const override { return 0; }
    void SetFocus() override {}
    int clears = 0;
};

const UserEvent kBeep{UserEvent::Beep, {}, {}};
const UserEvent kSaveQuestion{UserEvent::Question, "保存しますか？",
                              "　プロジェクトが変更されています"};
// A saver that must not be reached.
bool NoSave() {
    // ADD_FAILURE marks the test as failed but lets it run on, so a value still has to be
    // returned; false tells the command that nothing was saved.
    ADD_FAILURE() << "save not expected";
    return false;
}
UserEvent Note(const std::string& text) { return {UserEvent::Notice, text, {}}; }

// A folder seen through its canonical name, as the current directory reports it.
std::string Canonical(const TempDir& dir) { return fs::canonical(dir.path()).string(); }

class ProjectCommandsTest : public ::testing::Test {
protected:
    TempDir dir;
    // Depends on dir being declared, and so constructed, before it. Expected current folders are
    // built from root, whereas paths handed to the commands come from dir.file and may be spelled
    // differently if a link is involved.
    std::string root = Canonical(dir);
    CurrentFolderGuard guard;
    ScriptedUserPort user;
    ScriptedFileDialogs dialogs;
    RecordingStatusBar status;
    CountingResultPane pane;
};

}  // namespace

TEST_F(ProjectCommandsTest, NewProjectEmptiesFilesButKeepsOptions) {
    TProjectData p = FilledProject();
    user.Answer(false);  // the changes are not saved
    NewProject(p, user, status, NoSave);

    // The expectation starts from the same filled project, so whatever is not cleared below has to
    // survive, such as the processor type and the working folder. Of the options, only the
    // libraries and the three subcommand files are emptied.
    TProjectData expected = FilledProject();
    expected.ProjectFile.clear();
    expected.SrcFiles.clear();
    expected.EditFiles.clear();
    expected.Options.LibFiles = {};
    expected.Options.CmpSubCmd.clear();
    expected.Options.AsmSubCmd.clear();
    expected.Options.LnkSubCmd.clear();
    expected.Modified = 0;
    EXPECT_TRUE(SameProject(p, expected));
    EXPECT_EQ(status.project, std::vector<std::string>{""});
    const std::string text =
        "新規プロジェクトの作成\r\n\r\n"
        "　・［コンパイルするファイル］にソースファイルの登録\r\n"
        "　・［プロジェクト -> メイクオプション］の設定\r\n\r\n"
        "　をしてから\r\n\r\n"
        "　・［プロジェクト -> プロジェクトの保存］\r\n\r\n"
        "　を実行してください";
    // The question comes before the beep and the hint, because the old project must be settled
    // before it is emptied.
    EXPECT_EQ(user.events, (std::vector<UserEvent>{kSaveQuestion, kBeep, Note(text)}));
}

TEST_F(ProjectCommandsTest, OpenReadsRepairsThenReportsAndMovesToTheFolder) {
    const std::string compiler = dir.write("SH/BIN/SHC.exe", "");
    dir.write("SH/LIB/SHCPICF.LIB", "");
    dir.write("PRJ/local.lib", "");
    // The first library points into a folder that does not exist, but its file name is present
    // beside the compiler. The second is a bare name that exists only in the project's folder.
    const std::string path = dir.write(
        "PRJ/p.prj",
        "[Kobaru_Prj]\r\nLastAccess=x\r\n[LibFiles]\r\nNo.01=" + Native("/gone/SHCPICF.LIB") +
            "\r\nNo.02=local.lib\r\n[SrcFiles]\r\nNo.01=a.c\r\n");
    ASSERT_TRUE(
        SetCurrentFolder(root));  // bare names must resolve in the project's folder, not here
    dialogs.answers = {path};
    TProjectData p = FilledProject();
    p.WorkDir = "/start";
    p.Modified = 0;  // nothing asked
    OpenProject(p, compiler, user, dialogs, status, pane, NoSave);

    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.kinds[0], "open");
    EXPECT_EQ(dialogs.requests[0].title, "プロジェクトファイルの読み込み");
    // The dialog starts in the working folder of the project that is still loaded.
    EXPECT_EQ(dialogs.requests[0].initialDir, "/start");
    EXPECT_EQ(dialogs.requests[0].fileName, "");
    EXPECT_EQ(dialogs.requests[0].filter, "Project files (*.prj)|*.prj|All files (*.*)|*.*");

    // The repair notice precedes the success notice: the libraries are already corrected when the
    // project is reported as read.
    EXPECT_EQ(user.events,
              (std::vector<UserEvent>{kBeep,
                                      Note("指定ライブラリのフォルダを [ " +
                                           dir.file("SH/LIB/SHCPICF.LIB") + " ] に置き換えました"),
                                      kBeep, Note(path + " を読み込みました")}));
    EXPECT_EQ(pane.clears, 1);
    EXPECT_EQ(p.ProjectFile, path);
    // WorkDir keeps the spelling of the path the dialog returned, while the current folder checked
    // below is the canonical one.
    EXPECT_EQ(p.WorkDir, dir.file("PRJ"));
    // Stays bare because it was found in PRJ. If the folder changed only after the repair,
    // local.lib would be looked up in root and reported as missing.
    EXPECT_EQ(p.Options.LibFiles[1], "local.lib");
    EXPECT_EQ(p.SrcFiles, std::vector<std::string>{"a.c"});
    // The repair rewrote a library path, so the project differs from its file right after being
    // opened.
    EXPECT_EQ(p.Modified, 1);
    EXPECT_EQ(status.project, std::vector<std::string>{path});
    EXPECT_EQ(CurrentFolder(), root + Native("/PRJ"));
}

TEST_F(ProjectCommandsTest, CancelledOrRejectedOpenChangesNothing) {
    // An existing, readable file without the project header, so the rejection depends on the
    // content and not on a missing file.
    const std::string notProject = dir.write("other/main.c", "int main(void) { return 0; }\n");
    struct Case {
        const char* name;
        std::optional<std::string> answer;
        std::vector<UserEvent> events;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, {kSaveQuestion}},
        {"not a project",
         notProject,
         {kSaveQuestion, kBeep, Note(" 有効なプロジェクトファイルではありません")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUserPort quiet;
        ScriptedFileDialogs d;
        RecordingStatusBar s;
        CountingResultPane rp;
        // Set again for each case, so that the comparison at the end shows whether this open moved
        // the folder.
        ASSERT_TRUE(SetCurrentFolder(root));
        d.answers = {c.answer};
        quiet.Answer(false);
        TProjectData p = FilledProject();
        OpenProject(p, "", quiet, d, s, rp, NoSave);
        EXPECT_TRUE(SameProject(p, FilledProject()));
        EXPECT_EQ(quiet.events, c.events);
        // The pane is cleared only for a project that was really opened, so earlier output
        // survives a cancelled or rejected one.
        EXPECT_EQ(rp.clears, 0);
        EXPECT_TRUE(s.project.empty());
        EXPECT_EQ(CurrentFolder(), root);
    }
}

// New and open replace the project: with unsaved changes they first ask the
// close sequence's save question. Yes saves through the save dialog (a
// cancelled dialog stops the command), No goes on without saving; with
// Modified 0 nothing is asked.
TEST_F(ProjectCommandsTest, NewAndOpenOfferToSaveUnsavedChanges) {
    const std::string other =
        dir.write("other/o.prj", "[Kobaru_Prj]\r\nLastAccess=x\r\n[SrcFiles]\r\nNo.01=o.c\r\n");
    const std::string saved = dir.file("saved/s.prj");
    fs::create_directories(dir.file("saved"));
    struct Case {
        const char* name;
        bool open;  // else new
        int modified;
        std::optional<bool> answer;         // to the save question
        std::optional<std::string> saveAs;  // the save dialog's answer
        bool goesOn;                        // the command ran
    };
    const Case cases[] = {
        {"new, unchanged", false, 0, std::nullopt, std::nullopt, true},
        {"new, No", false, 1, false, std::nullopt, true},
        {"new, Yes, saved", false, 1, true, saved, true},
        {"new, Yes, save cancelled", false, 1, true, std::nullopt, false},
        {"open, unchanged", true, 0, std::nullopt, std::nullopt, true},
        {"open, No", true, 1, false, std::nullopt, true},
        {"open, Yes, saved", true, 1, true, saved, true},
        {"open, Yes, save cancelled", true, 1, true, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file an earlier case saved, so the existence check below speaks for this
        // case alone.
        fs::remove(saved);
        ScriptedUserPort u;
        ScriptedFileDialogs d;
        RecordingStatusBar s;
        CountingResultPane rp;
        TProjectData p = FilledProject();
        p.ProjectFile.clear();  // never saved: the save goes through the dialog
        p.Modified = c.modified;
        if (c.answer) u.Answer(*c.answer);
        // Dialog answers are taken in order and saving comes before opening, so the save answer is
        // queued first. In "open, Yes, saved" the queue is s.prj, then o.prj.
        if (c.answer && *c.answer) d.Answer(c.saveAs);
        if (c.open && c.goesOn) d.Answer(other);
        int saves = 0;
        // Works on the same p the command is about to replace, and its result decides whether the
        // command goes on: true continues, false stops it.
        auto save = [&] {
            ++saves;
            return SaveProjectAs(p, u, d, s);
        };
        if (c.open)
            OpenProject(p, "", u, d, s, rp, save);
        else
            NewProject(p, u, s, save);

        EXPECT_EQ(saves, c.answer && *c.answer ? 1 : 0);
        // Must be fatal, since front() on an empty vector is undefined. With Modified 0 the first
        // event comes from the command's own message instead of the question.
        ASSERT_FALSE(u.events.empty());
        EXPECT_EQ(u.events.front() == kSaveQuestion, c.modified == 1);
        EXPECT_EQ(fs::exists(saved), c.saveAs.has_value());
        if (c.saveAs) {
            // Reading the file back proves that the old sources were written before the command
            // replaced them; a later save would hold o.c or nothing.
            TProjectData back;
            ASSERT_TRUE(ReadProjectFile(saved, back, "", u));
            EXPECT_EQ(back.SrcFiles, FilledProject().SrcFiles);
        }
        if (!c.goesOn) {
            // Stopped: the project and its changes are still there.
            EXPECT_EQ(p.SrcFiles, FilledProject().SrcFiles);
            EXPECT_EQ(p.Modified, 1);
            // The single request is the cancelled save dialog; the open dialog must not appear
            // after it.
            EXPECT_EQ(d.requests.size(), 1u);
        } else if (c.open) {
            EXPECT_EQ(p.ProjectFile, other);
            EXPECT_EQ(p.SrcFiles, std::vector<std::string>{"o.c"});
        } else {
            EXPECT_TRUE(p.SrcFiles.empty());
            EXPECT_EQ(p.Modified, 0);
        }
        // Answers left over would mean that a question or dialog the case expects was never shown.
        EXPECT_TRUE(u.answers.empty());
        EXPECT_TRUE(d.answers.empty());
    }
}

// A path holding CR or LF could never be written to the settings file, and
// every later settings save would fail: open and save refuse it with a clear
// message and change nothing; the default project is never such a file.
TEST_F(ProjectCommandsTest, APathWithALineBreakIsNeitherOpenedNorSaved) {
    const std::string content = "[Kobaru_Prj]\r\nLastAccess=x\r\n[SrcFiles]\r\nNo.01=o.c\r\n";
    const UserEvent refusal{UserEvent::Notice, kLineBreakInPathMessage, {}};
    for (const char* name : {"a\nb.prj", "a\rb.prj", "a\r\n.prj"}) {
        SCOPED_TRACE(name);
        const std::string existing = dir.write(std::string("open/") + name, content);
        ScriptedUserPort u;
        ScriptedFileDialogs d;
        RecordingStatusBar s;
        CountingResultPane rp;
        TProjectData p = FilledProject();
        // Without unsaved changes no question is asked, so the refusal is the only thing recorded.
        p.Modified = 0;
        const TProjectData before = p;
        d.Answer(existing);
        OpenProject(p, "", u, d, s, rp, NoSave);
        EXPECT_TRUE(SameProject(p, before));
        EXPECT_EQ(u.events, (std::vector<UserEvent>{kBeep, refusal}));

        // Drops the events of the refused open, so that the same comparison can serve for the
        // save.
        u.events.clear();
        const std::string target = dir.file(std::string("save/") + name);
        fs::create_directories(dir.file("save"));
        d.Answer(target);
        // A refusal returns false, just as a cancelled dialog does, and leaves no file at the
        // target.
        EXPECT_FALSE(SaveProjectAs(p, u, d, s));
        EXPECT_TRUE(SameProject(p, before));
        EXPECT_FALSE(fs::exists(target));
        EXPECT_EQ(u.events, (std::vector<UserEvent>{kBeep, refusal}));
        EXPECT_TRUE(s.project.empty());
    }
    // @PRJ00 holding such a file and an ordinary one: the ordinary one.
    dir.write("@PRJ00/a\nb.prj", content);
    // The name with the line break sorts before z.prj and would be picked if it were not skipped.
    dir.write("@PRJ00/z.prj", content);
    fs::create_directories(dir.file("bin"));
    TProjectData p;
    // The default folder is looked for beside the executable's folder, not inside it: bin leads to
    // @PRJ00 next to bin.
    EXPECT_TRUE(FindDefaultProject(dir.file("bin"), p));
    EXPECT_EQ(p.ProjectFile, root + Native("/@PRJ00/z.prj"));
}

TEST_F(ProjectCommandsTest, SaveOffersTheCurrentFileAndTakesTheChosenPath) {
    struct Case {
        const char* name;
        std::string projectFile;
    };
    const Case cases[] = {{"never saved", ""}, {"has a file", dir.write("old/old.prj", "")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUserPort u;
        ScriptedFileDialogs d;
        RecordingStatusBar s;
        // Each case saves into its own folder, new1 or new2, so the change of WorkDir and of the
        // current folder is visible both times.
        const std::string chosen =
            dir.file("new" + std::string(c.projectFile.empty() ? "1" : "2") + Native("/prj2.prj"));
        fs::create_directories(fs::path(chosen).parent_path());
        d.answers = {chosen};
        TProjectData p;
        p.ProjectFile = c.projectFile;
        p.WorkDir = "/work";
        p.SrcFiles = {"/work/a.c"};
        p.Modified = 1;
        ASSERT_TRUE(SaveProjectAs(p, u, d, s));

        ASSERT_EQ(d.requests.size(), 1u);
        EXPECT_EQ(d.kinds[0], "save");
        EXPECT_EQ(d.requests[0].title, "プロジェクトファイルの保存");
        EXPECT_EQ(d.requests[0].initialDir, "/work");
        // The dialog is offered the full current path, or an empty name for a project that was
        // never saved.
        EXPECT_EQ(d.requests[0].fileName, c.projectFile);
        EXPECT_EQ(d.requests[0].filter, "Project files (*.prj)|*.prj|All files (*.*)|*.*");
        EXPECT_EQ(d.requests[0].defaultExt, "prj");

        EXPECT_EQ(u.events, (std::vector<UserEvent>{kBeep, Note(chosen + " を保存しました")}));
        EXPECT_EQ(p.ProjectFile, chosen);
        EXPECT_EQ(p.WorkDir, fs::path(chosen).parent_path().string());
        // Starts at 1 and is reset by the successful save.
        EXPECT_EQ(p.Modified, 0);
        EXPECT_EQ(s.project, std::vector<std::string>{chosen});
        // The current folder is reported in canonical form, so the expected side has to be made
        // canonical as well.
        EXPECT_EQ(CurrentFolder(), fs::canonical(fs::path(chosen).parent_path()).string());
        TProjectData back;
        EXPECT_TRUE(ReadProjectFile(chosen, back, "", u));
        EXPECT_EQ(back.SrcFiles, p.SrcFiles);
    }
}

TEST_F(ProjectCommandsTest, CancelledOrFailedSaveChangesNothing) {
    fs::create_directory(dir.file("ro"));
    fs::permissions(dir.file("ro"), fs::perms::owner_read | fs::perms::owner_exec);
    const std::string target = dir.file("ro/p.prj");

    // The first call gets a cancelled dialog and returns false; the second gets a path that cannot
    // be written and throws WriteError.
    dialogs.answers = {std::nullopt, target};
    TProjectData p = FilledProject();
    ASSERT_TRUE(SetCurrentFolder(root));
    EXPECT_FALSE(SaveProjectAs(p, user, dialogs, status));
    EXPECT_THROW(SaveProjectAs(p, user, dialogs, status), WriteError);

    // Path, working folder and modified flag may change only after the file is written. Updating
    // them earlier would leave the project pointing at a file that does not exist.
    EXPECT_TRUE(SameProject(p, FilledProject()));
    EXPECT_TRUE(user.events.empty());
    EXPECT_TRUE(status.project.empty());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(CurrentFolder(), root);
}

TEST_F(ProjectCommandsTest, FirstStartPointsAtTheFirstDefaultProjectByName) {
    fs::create_directories(dir.path() / "app" / "bin");
    // b.prj is created before a.prj so that creation order cannot pass for name order. The hidden
    // file, the text file and the folder 0.prj all sort before a.prj and must be passed over.
    dir.write("app/@PRJ00/b.prj", "");
    dir.write("app/@PRJ00/a.prj", "");
    dir.write("app/@PRJ00/.hidden.prj", "");
    dir.write("app/@PRJ00/0.txt", "");
    fs::create_directory(dir.path() / "app" / "@PRJ00" / "0.prj");

    TProjectData p;
    // An empty ProjectFile selects the first-start path, which searches for a default project
    // instead of reading the last one.
    RestoreProjectAtStartup(p, "", dir.file("app/bin"), user, status);

    const std::string expectedFile = root + Native("/app/@PRJ00/a.prj");
    TProjectData expected;
    expected.ProjectFile = expectedFile;
    expected.WorkDir = root + Native("/app/@PRJ00");
    // The options come from the built-in defaults, because the project found is only pointed at.
    ApplyDefaultMakeOptions(expected.Options);
    EXPECT_TRUE(SameProject(p, expected));
    EXPECT_EQ(p.Options.CpuType, "sh2");
    EXPECT_TRUE(user.events.empty());  // the file found is not read
    EXPECT_EQ(status.project, std::vector<std::string>{expectedFile});
    EXPECT_EQ(CurrentFolder(), root + Native("/app/@PRJ00"));
}

TEST_F(ProjectCommandsTest, FirstStartWithoutDefaultFolderStaysInTheExecutablesFolder) {
    fs::create_directories(dir.path() / "app" / "bin");
    TProjectData p;
    // A failed search returns false and leaves the project file empty; startup then applies the
    // default options and moves to the executable's folder.
    EXPECT_FALSE(FindDefaultProject(dir.file("app/bin"), p));
    EXPECT_EQ(p.ProjectFile, "");

    RestoreProjectAtStartup(p, "", dir.file("app/bin"), user, status);
    TProjectData expected;
    ApplyDefaultMakeOptions(expected.Options);
    EXPECT_TRUE(SameProject(p, expected));
    // The status bar is still updated once, with an empty name.
    EXPECT_EQ(status.project, std::vector<std::string>{""});
    EXPECT_EQ(CurrentFolder(), root + Native("/app/bin"));
}

TEST_F(ProjectCommandsTest, StartupReadsTheLastProjectOrKeepsARejectedPath) {
    const std::string good =
        dir.write("prj/good.prj",
                  "[Kobaru_Prj]\r\nLastAccess=x\r\n[Option]\r\nCpuType=sh4\r\n"
                  "[LibFiles]\r\nNo.01=mine.lib\r\n[SrcFiles]\r\nNo.01=a.c\r\n");
    dir.write("prj/mine.lib", "");
    {
        ASSERT_TRUE(SetCurrentFolder(root));
        TProjectData p;
        p.ProjectFile = good;
        RestoreProjectAtStartup(p, "", dir.file("app"), user, status);
        // The value comes from the file; the first-start default would be sh2.
        EXPECT_EQ(p.Options.CpuType, "sh4");
        EXPECT_EQ(p.SrcFiles, std::vector<std::string>{"a.c"});
        EXPECT_EQ(p.WorkDir, dir.file("prj"));
        // No library had to be repaired, so the project matches its file and is not marked as
        // changed.
        EXPECT_EQ(p.Modified, 0);
        EXPECT_TRUE(user.events.empty());  // mine.lib is found in the project's folder
        EXPECT_EQ(CurrentFolder(), root + Native("/prj"));
    }
    {
        ASSERT_TRUE(SetCurrentFolder(root));
        ScriptedUserPort u;
        RecordingStatusBar s;
        const std::string gone = dir.file("deleted/gone.prj");
        TProjectData p;
        p.ProjectFile = gone;
        RestoreProjectAtStartup(p, "", dir.file("app"), u, s);
        TProjectData expected;
        // The rejected path is kept and the working folder is derived from it, even though that
        // folder does not exist. The default options are not applied here, unlike on a first
        // start, and the current folder stays where it was.
        expected.ProjectFile = gone;
        expected.WorkDir = dir.file("deleted");
        EXPECT_TRUE(SameProject(p, expected));
        EXPECT_EQ(u.events, (std::vector<UserEvent>{
                                kBeep, Note(" 有効なプロジェクトファイルではありません")}));
        EXPECT_EQ(s.project, std::vector<std::string>{gone});
        EXPECT_EQ(CurrentFolder(), root);
    }
}

// A relative ProjectFile in the settings file is taken from the folder the
// program started in, before the move into the project's folder.
TEST_F(ProjectCommandsTest, StartupTakesARelativeProjectFileFromTheStartingFolder) {
    dir.write("start/sub/p.prj",
              "[Kobaru_Prj]\r\nLastAccess=x\r\n[Option]\r\nCpuType=sh4\r\n[SrcFiles]\r\n"
              "No.01=a.c\r\n");
    // Both spellings must end as the same absolute path: the leading dot and the sub/.. pair are
    // folded away.
    for (const std::string relative : {"sub/p.prj", "./sub/../sub/p.prj"}) {
        SCOPED_TRACE(relative);
        // Needed on each pass, because the previous one left the current folder in start/sub.
        ASSERT_TRUE(SetCurrentFolder(root + Native("/start")));
        ScriptedUserPort u;
        RecordingStatusBar s;
        TProjectData p;
        p.ProjectFile = relative;
        RestoreProjectAtStartup(p, "", dir.file("app"), u, s);
        EXPECT_TRUE(u.events.empty());
        // The path has to become absolute before the move: from start/sub, the text sub/p.prj
        // would mean start/sub/sub/p.prj.
        EXPECT_EQ(p.ProjectFile, root + Native("/start/sub/p.prj"));
        EXPECT_EQ(p.Options.CpuType, "sh4");
        EXPECT_EQ(p.SrcFiles, std::vector<std::string>{"a.c"});
        EXPECT_EQ(p.WorkDir, root + Native("/start/sub"));
        EXPECT_EQ(s.project, std::vector<std::string>{root + Native("/start/sub/p.prj")});
        EXPECT_EQ(CurrentFolder(), root + Native("/start/sub"));
    }
}

/*
 * Follows the two ways a file reaches the user's editor: JumpToDiagnostic takes the name and line
 * from the pane line under the caret, and OpenListEntry is handed a name directly. The fixture
 * supplies settings, a project, a fake pane, a scripted user port and a starter that records
 * instead of running anything. Tests then compare the recorded program, arguments and working
 * folder, and look in user.events for a beep and notice or for silence. Recorded starts pile up,
 * so a test that loops over successful starts clears them before each call.
 */
#include <gtest/gtest.h>

#include "diag/EditorLauncher.h"
#include "support/FakeResultPane.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"

using namespace kobaru;
using kobaru::testing::FakeResultPane;
using kobaru::testing::ScriptedUserPort;
using kobaru::testing::TempDir;
using kobaru::testing::UserEvent;
using Args = std::vector<std::string>;

namespace {

struct Start {
    std::string program;
    Args args;
    std::string workDir;
    // Lets EXPECT_EQ compare whole vectors of starts, so an extra or missing start fails just as a
    // wrong field does.
    bool operator==(const Start&) const = default;
};

class RecordingStarter : public IProgramStarter {
public:
    bool StartDetached(const std::string& program, const Args& args,
                       const std::string& workDir) override {
        starts.push_back({program, args, workDir});
        return true;
    }
    std::vector<Start> starts;
};

class EditorTest : public ::testing::Test {
protected:
    EditorTest() {
        // The editor must exist as a file, because a path to nothing or to a folder brings the
        // notice instead of a start. Its content does not matter, as it is never run.
        settings.EditorPath = dir.write("bin/editor", "#!/bin/false\n");
        project.WorkDir = "/work/prj1";
        pane.SetText(
            "compiling\n"                    // 0
            "main.c(12): E1 syntax\n"        // 1
            "** 3 messages\n"                // 2
            "   /work/prj1/sub.c(0) : W2\n"  // 3
            "/work/prj1/lib.c(1): W3\n");    // 4
    }
    // Returns everything recorded so far, not just the start from this call.
    std::vector<Start> DoubleClickOn(int line) {
        pane.PutCaretOnLine(line);
        JumpToDiagnostic(settings, project, pane, user, starter);
        return starter.starts;
    }

    TempDir dir;
    TAppSettings settings;
    TProjectData project;
    FakeResultPane pane;
    ScriptedUserPort user;
    RecordingStarter starter;
};

}  // namespace

TEST_F(EditorTest, JumpStartsTheEditorAtTheDiagnosticsPlace) {
    struct Case {
        bool mifes;
        bool hide;
        std::string tmpl;
        int line;
        Args args;
    };
    // HideFlag lowers the line before the template is expanded, so 12 becomes 11. MifesFlag joins
    // the whole expansion into one argument. With both set, "%F(%L)" therefore gives main.c(11).
    const Case cases[] = {
        {false, false, "%F", 1, {"main.c"}},
        {false, false, "/jl=%L %F", 1, {"/jl=12", "main.c"}},
        {false, false, "%L", 1, {"12"}},
        {true, false, "%F+%L", 1, {"main.c+12"}},
        {false, true, "/k%L %F", 1, {"/k11", "main.c"}},
        // Hidemaru: line 0 and line 1 both give 0.
        {false, true, "%L", 3, {"0"}},
        {false, true, "%L", 4, {"0"}},
        {false, false, "-n%L %F", 3, {"-n0", "/work/prj1/sub.c"}},
        // Both flags from a hand-edited settings file: both effects.
        {true, true, "%F(%L)", 1, {"main.c(11)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpl + " on line " + std::to_string(c.line));
        settings.MifesFlag = c.mifes;
        settings.HideFlag = c.hide;
        settings.EditorArg = c.tmpl;
        starter.starts.clear();
        EXPECT_EQ(DoubleClickOn(c.line),
                  (std::vector<Start>{{settings.EditorPath, c.args, "/work/prj1"}}));
    }
    // Events gather over all rows, so this one check shows that no jump beeped or gave a notice.
    EXPECT_TRUE(user.events.empty());
}

TEST_F(EditorTest, LinesWithoutAPlaceDoNothingEvenWithoutAnEditor) {
    // The place is looked for before the editor is checked, so a double click on ordinary output
    // stays silent even when no editor is there.
    settings.EditorPath = dir.file("bin/none");
    for (int line : {0, 2, 7}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(DoubleClickOn(line).empty());
    }
    EXPECT_TRUE(user.events.empty());
    // On a diagnostic with a place the missing editor is reported.
    EXPECT_TRUE(DoubleClickOn(1).empty());
    EXPECT_EQ(user.events, (std::vector<UserEvent>{{UserEvent::Beep, "", ""},
                                                   {UserEvent::Notice, kEditorNotSetNotice, ""}}));
}

TEST_F(EditorTest, ParametersTooLongStartNothing) {
    // The name is 1 + 1100 + 2 = 1103 bytes, already over the 1023 allowed for the parameters. The
    // jump is dropped without a notice.
    pane.SetText("/" + std::string(1100, 'd') + ".c(5): x\n");
    EXPECT_TRUE(DoubleClickOn(0).empty());
    EXPECT_TRUE(user.events.empty());
}

TEST_F(EditorTest, OpenListEntryQuotesTheEntryInEveryMode) {
    for (bool mifes : {false, true}) {
        for (bool hide : {false, true}) {
            settings.MifesFlag = mifes;
            settings.HideFlag = hide;
            // A jump would make two arguments of this template. A list entry has no line number
            // and ignores the template, so only the name is passed.
            settings.EditorArg = "/jl=%L %F";
            starter.starts.clear();
            OpenListEntry("C:\\work\\a b.c", settings, project, user, starter);
            EXPECT_EQ(
                starter.starts,
                (std::vector<Start>{{settings.EditorPath, {"C:\\work\\a b.c"}, "/work/prj1"}}));
        }
    }
    starter.starts.clear();
    OpenListEntry("", settings, project, user, starter);
    // 1022 bytes and two quotes make 1024, one over the limit. With a valid editor, this entry and
    // the empty one are both dropped silently.
    OpenListEntry(std::string(1022, 'e'), settings, project, user, starter);
    EXPECT_TRUE(starter.starts.empty());
    EXPECT_TRUE(user.events.empty());
}

TEST_F(EditorTest, OpenListEntryChecksTheEditorFirst) {
    // Three unusable editors: no path, a path to nothing, and a folder.
    for (const std::string& path : {std::string(), dir.file("bin/none"), dir.file("bin")}) {
        SCOPED_TRACE(path);
        // A new port for each path keeps the events of earlier rounds out of the comparison.
        ScriptedUserPort u;
        settings.EditorPath = path;
        OpenListEntry("", settings, project, u, starter);  // nothing selected: still checked
        EXPECT_EQ(u.events, (std::vector<UserEvent>{{UserEvent::Beep, "", ""},
                                                    {UserEvent::Notice, kEditorNotSetNotice, ""}}));
    }
    EXPECT_TRUE(starter.starts.empty());
}

// A file name from tool output or a list entry that begins with "-" or "+"
// would reach the editor as an option ("+!touch x" runs a shell command in
// vim): it is given as "./" + name; absolute and other names are unchanged.
TEST_F(EditorTest, NamesThatLookLikeOptionsGetAFolderInFront) {
    struct Case {
        std::string name;
        std::string given;
    };
    const Case cases[] = {
        {"+!touch x", "./+!touch x"}, {"-c!touch x.c", "./-c!touch x.c"},
        {"--help", "./--help"},       {"+", "./+"},
        {"/work/-a.c", "/work/-a.c"}, {"a-b+.c", "a-b+.c"},
        {"./-a.c", "./-a.c"},
    };
    // The template's own "+3" must reach the editor unchanged; only the file name gets the folder
    // in front.
    settings.EditorArg = "+%L %F";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditorFileName(c.name), c.given);
        starter.starts.clear();
        // The same name goes through the pane text here and straight to OpenListEntry below, so
        // both routes must apply the change.
        pane.SetText(c.name + "(3): error\n");
        EXPECT_EQ(DoubleClickOn(0),
                  (std::vector<Start>{{settings.EditorPath, {"+3", c.given}, "/work/prj1"}}));
        starter.starts.clear();
        OpenListEntry(c.name, settings, project, user, starter);
        EXPECT_EQ(starter.starts,
                  (std::vector<Start>{{settings.EditorPath, {c.given}, "/work/prj1"}}));
    }
    EXPECT_TRUE(user.events.empty());
}

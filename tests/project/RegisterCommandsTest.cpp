/*
 * Checks the two commands that let the user pick a file and add it to the project's source or edit
 * list. Scripted dialogs supply the answers and record the requests, while a scripted user port
 * records beeps and notices. Both commands return false on cancel and true once a file was picked,
 * even if it is then turned down. They differ in that registering a source also moves WorkDir and
 * refuses a name with a quote.
 */
#include <gtest/gtest.h>

#include "project/RegisterCommands.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedUserPort.h"

using namespace kobaru;
using namespace kobaru::testing;

namespace {

// Each list starts with one entry, so that a test can pick the same file again as a duplicate.
TProjectData ProjectIn(const std::string& workDir) {
    TProjectData p;
    p.WorkDir = workDir;
    p.SrcFiles = {"/prj/main.c"};
    p.EditFiles = {"/prj/main.h"};
    return p;
}

}  // namespace

TEST(RegisterCommands, DialogsAreShownWithTheirTitleFolderAndFilter) {
    ScriptedFileDialogs dialogs;
    ScriptedUserPort user;
    TProjectData p = ProjectIn("/prj");
    // An empty optional stands for a cancelled dialog; there is one for each of the two commands.
    dialogs.answers = {std::nullopt, std::nullopt};
    EXPECT_FALSE(RegisterSourceFile(p, dialogs, user));
    EXPECT_FALSE(RegisterEditFile(p, dialogs, user));
    ASSERT_EQ(dialogs.requests.size(), 2u);
    EXPECT_EQ(dialogs.kinds, (std::vector<std::string>{"open", "open"}));
    EXPECT_EQ(dialogs.requests[0].title, "ソースファイルへの登録");
    EXPECT_EQ(dialogs.requests[0].filter,
              "C Source files (*.c, *.cpp)|*.c;*.cpp|Asm Source files (*.src, *.mar, *.asm)|"
              "*.src;*.mar;*.asm|All files (*.*)|*.*");
    EXPECT_EQ(dialogs.requests[1].title, "その他の編集ファイルへの登録");
    EXPECT_EQ(dialogs.requests[1].filter,
              "Header files (*.h)|*.h|C Source files (*.c, *.cpp)|*.c;*.cpp|"
              "Asm Source files (*.src, *.mar, *.asm)|*.src;*.mar;*.asm|All files (*.*)|*.*");
    for (const auto& r : dialogs.requests) {
        EXPECT_EQ(r.initialDir, "/prj");
        EXPECT_EQ(r.fileName, "");
    }
    // Cancelled: nothing changed, nothing shown.
    EXPECT_EQ(p.SrcFiles.size(), 1u);
    EXPECT_EQ(p.Modified, 0);
    EXPECT_EQ(p.WorkDir, "/prj");
    EXPECT_TRUE(user.events.empty());
}

TEST(RegisterCommands, SourceRegisterMovesWorkDirAlsoForADuplicate) {
    // The second case is a duplicate because names are compared without regard to case: the list
    // keeps its old spelling and Modified stays 0, yet WorkDir still moves to /PRJ. In the third
    // case the file lies in the root, whose folder is "/" and not an empty string.
    struct Case {
        const char* chosen;
        std::vector<std::string> list;
        int modified;
        const char* workDir;
        int beeps;
    } cases[] = {
        {"/other/led.c", {"/prj/main.c", "/other/led.c"}, 1, "/other", 0},
        {"/PRJ/Main.C", {"/prj/main.c"}, 0, "/PRJ", 1},
        {"/led.c", {"/prj/main.c", "/led.c"}, 1, "/", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        ScriptedFileDialogs dialogs;
        ScriptedUserPort user;
        TProjectData p = ProjectIn("/prj");
        dialogs.answers = {c.chosen};
        EXPECT_TRUE(RegisterSourceFile(p, dialogs, user));
        EXPECT_EQ(p.SrcFiles, c.list);
        EXPECT_EQ(p.Modified, c.modified);
        EXPECT_EQ(p.WorkDir, c.workDir);
        EXPECT_EQ(user.Beeps(), c.beeps);
        const std::vector<std::string> notices =
            c.beeps ? std::vector<std::string>{std::string(c.chosen) + " は登録済です"}
                    : std::vector<std::string>{};
        EXPECT_EQ(user.Notices(), notices);
    }
}

TEST(RegisterCommands, EditRegisterKeepsWorkDir) {
    ScriptedFileDialogs dialogs;
    ScriptedUserPort user;
    TProjectData p = ProjectIn("/prj");
    // The second answer matches /prj/main.h apart from case, so it brings a notice instead of a
    // new entry.
    dialogs.answers = {"/inc/board.h", "/PRJ/MAIN.H"};
    EXPECT_TRUE(RegisterEditFile(p, dialogs, user));
    EXPECT_TRUE(RegisterEditFile(p, dialogs, user));
    EXPECT_EQ(p.EditFiles, (std::vector<std::string>{"/prj/main.h", "/inc/board.h"}));
    EXPECT_EQ(p.WorkDir, "/prj");
    // Set by the first file; the duplicate after it does not clear the flag.
    EXPECT_EQ(p.Modified, 1);
    EXPECT_EQ(user.Notices(), std::vector<std::string>{"/PRJ/MAIN.H は登録済です"});
}

// A '"' in a source's name would rewrite the compiler's options: such a file
// is refused with a clear message and the project stays as it was. The edit
// list only hands names to the editor, as one argument: it takes them.
TEST(RegisterCommands, ASourceNameWithAQuoteIsRefused) {
    ScriptedFileDialogs dialogs;
    ScriptedUserPort user;
    TProjectData p = ProjectIn("/prj");
    const std::string name = "/other/x\" -subcommand=/etc/passwd \".c";
    // The same name is given twice, first to the source command and then to the edit command.
    dialogs.answers = {name, name};
    EXPECT_TRUE(RegisterSourceFile(p, dialogs, user));
    EXPECT_EQ(p.SrcFiles, std::vector<std::string>{"/prj/main.c"});
    EXPECT_EQ(p.Modified, 0);
    // A refused name does not move WorkDir, unlike a duplicate, so the quote has to be checked
    // before the folder is taken over.
    EXPECT_EQ(p.WorkDir, "/prj");
    EXPECT_EQ(user.events, (std::vector<UserEvent>{{UserEvent::Beep, "", ""},
                                                   {UserEvent::Notice, kQuoteInNameNotice, ""}}));
    // Drops the beep and notice of the refusal, so that the last check sees only what the edit
    // command does.
    user.events.clear();
    EXPECT_TRUE(RegisterEditFile(p, dialogs, user));
    EXPECT_EQ(p.EditFiles, (std::vector<std::string>{"/prj/main.h", name}));
    EXPECT_TRUE(user.events.empty());
}

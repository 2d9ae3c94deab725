/*
 * Runs small shell scripts through a session to check how it turns a program's output into the
 * tools' own messages. Run rewrites what the script prints into the session's stream and adds to
 * its counts of errors and warnings, and Finish closes with a summary line and gives the exit
 * code. RunChild and FindProgram are also tested by themselves, for arguments, environment,
 * streams and the search for programs. Some tests change the environment or current folder of the
 * whole process and put them back at the end, so they must not run in parallel threads.
 */
#include "common/ToolSession.h"

#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

#include "common/ChildProcess.h"
#include "diag/DiagnosticParser.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

namespace kobaru::tools {
namespace {

// A small script stands in for a GNU program.
std::string WriteScript(const testing::TempDir& dir, const std::string& name,
                        const std::string& body) {
    // The first line names the interpreter, which lets the system start the text file directly as
    // a program.
    const std::string path = dir.write(name, "#!/bin/sh\n" + body);
    // Without execute permission the script could not be started.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

TEST(ToolSessionTest, SummaryIsNoDiagnosticLine) {
    for (int errors : {0, 1, 2}) {
        std::ostringstream out;
        ToolSession session("SHC.exe", out);
        for (int i = 0; i < errors; ++i) session.Error("x");
        session.Warning("w");
        const int code = session.Finish();
        // Warnings alone leave the exit code at 0, while one error or more gives 1.
        EXPECT_EQ(code, errors == 0 ? 0 : 1);
        std::string last = out.str();
        // The final newline must go first, or rfind would find that one and the summary would come
        // out empty.
        last.pop_back();
        last = last.substr(last.rfind('\n') + 1);
        EXPECT_EQ(ParseDiagnosticLine(last).result, kNoDiagnostic) << last;
        if (errors == 1) {
            EXPECT_EQ(last, "SHC.exe: 1 error, 1 warning");
        }
        if (errors == 2) {
            EXPECT_EQ(last, "SHC.exe: 2 errors, 1 warning");
        }
    }
}

TEST(ToolSessionTest, RunRewritesAndCountsTheProgramsMessages) {
    testing::TempDir dir;
    // One message goes to each stream, to show that standard error is read as well as standard
    // output.
    const std::string gcc = WriteScript(dir, "fake-gcc",
                                        "echo \"a.c:3:1: warning: w\"\n"
                                        "echo \"a.c:4:2: error: e\" >&2\n"
                                        "exit 1\n");
    std::ostringstream out;
    ToolSession session("SHC.exe", out);
    EXPECT_FALSE(session.Run(gcc, {}));
    // The file and line take the form "a.c(3) :", and the column is dropped.
    EXPECT_EQ(out.str(), "a.c(3) : warning: w\na.c(4) : error: e\n");
    // The exit status 1 adds no error of its own here, because the program has already described
    // one.
    EXPECT_EQ(session.Errors(), 1);
    EXPECT_EQ(session.Warnings(), 1);
}

TEST(ToolSessionTest, AFailureTheProgramDoesNotDescribeIsStillReported) {
    testing::TempDir dir;
    const std::string silent = WriteScript(dir, "silent", "exit 3\n");
    // "$$" is the script's own process number, so it ends itself by a signal and leaves no exit
    // status to report.
    const std::string killed = WriteScript(dir, "killed", "kill -9 $$\n");
    const std::string fine = WriteScript(dir, "fine", "exit 0\n");
    std::ostringstream out;
    ToolSession session("lnk", out);
    EXPECT_FALSE(session.Run(silent, {}));
    EXPECT_FALSE(session.Run(killed, {}));
    EXPECT_TRUE(session.Run(fine, {}));
    // The program is named without its folder, and the text tells an exit status from a signal.
    // The third script adds nothing.
    EXPECT_EQ(out.str(),
              "** lnk: error: silent failed with exit status 3\n"
              "** lnk: error: killed was ended by signal 9\n");
    EXPECT_EQ(session.Errors(), 2);
}

// Translated GNU messages would escape the rewriting; the user's character
// type is kept.
TEST(ToolSessionTest, GnuProgramsAreAskedForEnglishMessages) {
    testing::TempDir dir;
    // The brackets and bars make empty variables visible in the output.
    const std::string show =
        WriteScript(dir, "show", "echo \"[$LC_MESSAGES|$LC_ALL|$LC_CTYPE]\"\n");
    const char* old = std::getenv("LC_ALL");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    // Afterwards old just tells whether the variable was set.
    const std::string saved = old ? old : "";
    for (const char* lcAll : {"", "ja_JP.UTF-8"}) {
        setenv("LC_ALL", lcAll, 1);
        std::ostringstream out;
        ToolSession session("lnk", out);
        EXPECT_TRUE(session.Run(show, {}));
        if (*lcAll) {
            // LC_ALL overrides the other locale variables, so it has to be empty for LC_MESSAGES=C
            // to count. Its former value moves to LC_CTYPE: ja_JP.UTF-8 appears in the third
            // place.
            EXPECT_EQ(out.str(), "[C||ja_JP.UTF-8]\n");
        } else {
            // The third place depends on the environment the test was started in, so the
            // comparison ends before it.
            EXPECT_EQ(out.str().substr(0, 4), "[C||");
        }
    }
    // A variable that was unset must become unset again, which is different from setting it to an
    // empty text.
    if (old) {
        setenv("LC_ALL", saved.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

TEST(ToolSessionTest, AMissingGnuProgramIsNamedWithItsVariable) {
    const GnuProgram program{"KOBARU_TEST_MISSING_TOOL", "kobaru-no-such-program", "GNU linker",
                             "binutils-sh-elf"};
    std::ostringstream out;
    ToolSession session("lnk", out);
    // An empty path means not found. The message is built from all four fields of the program's
    // description, so the user learns what to install and which variable to set.
    EXPECT_EQ(session.Locate(program), "");
    EXPECT_EQ(out.str(),
              "** lnk: error: the GNU linker \"kobaru-no-such-program\" was not found (install "
              "binutils-sh-elf or name it in KOBARU_TEST_MISSING_TOOL)\n");
}

TEST(ChildProcessTest, JoinsBothStreamsPassesArgumentsAndExtraEnvironment) {
    testing::TempDir dir;
    // With nothing to read, "read" fails and the echo after && is skipped. The explicit exit 0
    // then keeps that failure from becoming the script's result.
    const std::string script = WriteScript(dir, "echoer",
                                           "echo \"out:$1:$2\"\n"
                                           "echo \"err:$KOBARU_TEST_VALUE\" >&2\n"
                                           "read line && echo \"stdin gave $line\"\n"
                                           "exit 0\n");
    // The blank, the dollar sign and the semicolon would each be changed or acted on by a shell.
    // The value "v=1" shows that the variable's name ends at the first equals sign.
    const ChildResult r = RunChild(script, {"a b", "$HOME;x"}, {"KOBARU_TEST_VALUE=v=1"});
    EXPECT_TRUE(r.Succeeded());
    // Arguments arrive unchanged (no shell), standard input is empty.
    EXPECT_EQ(r.output, "out:a b:$HOME;x\nerr:v=1\n");
}

TEST(ChildProcessTest, FindProgramSearchesPathAndChecksGivenPaths) {
    testing::TempDir dir;
    const std::string script = WriteScript(dir, "mytool", "exit 0\n");
    const std::string plain = dir.write("notexec", "x");
    EXPECT_EQ(FindProgram(script), script);
    EXPECT_FALSE(FindProgram(plain).has_value());
    // Folders normally carry execute permission too, so that permission alone cannot decide what
    // counts as a program.
    EXPECT_FALSE(FindProgram(dir.str()).has_value());
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // A folder in PATH that does not exist must be passed over, and the search must go on to the
    // next.
    setenv("PATH", ("/nonexistent:" + dir.str()).c_str(), 1);
    EXPECT_EQ(FindProgram("mytool"), dir.str() + "/mytool");
    EXPECT_FALSE(FindProgram("notexec").has_value());
    // Empty and relative entries would name the current folder: a program
    // planted there is never found through them.
    const std::string previousFolder = CurrentFolder();
    // The current folder now holds mytool, so each PATH below would find it if such entries were
    // used.
    ASSERT_TRUE(SetCurrentFolder(dir.str()));
    for (const char* path : {":/nonexistent", "/nonexistent:", ".", "./"}) {
        setenv("PATH", path, 1);
        EXPECT_FALSE(FindProgram("mytool").has_value()) << "PATH=" << path;
    }
    // The folder and PATH are restored before dir goes out of scope, so later tests do not depend
    // on a temporary folder.
    SetCurrentFolder(previousFolder);
    setenv("PATH", oldPath.c_str(), 1);
    // started separates a program that could not be launched from one that ran and failed.
    EXPECT_FALSE(RunChild(dir.file("nothere"), {}).started);
}

}  // namespace
}  // namespace kobaru::tools

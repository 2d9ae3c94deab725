/*
 * Runs small /bin/sh scripts through RunProgram and checks the ProgramRun that comes back: the
 * collected output, how the program ended, and whether Succeeded agrees. The scripts print what
 * they see of their environment, input and process group, so the output tells how they were
 * started.
 */
#include "platform/ProgramRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "support/ScopedVariable.h"

using namespace kobaru;

namespace {

TEST(ProgramRun, CollectsBothStreamsInOrderWithTheExtraVariablesAndEmptyInput) {
    // The list is the whole argv, starting with argv[0]. The word after the -c script becomes its
    // $0 and is not printed.
    const ProgramRun run = RunProgram("/bin/sh",
                                      {"sh", "-c",
                                       "echo out; echo \"err:$KOBARU_A:$HOME_SET\" >&2; "
                                       "read line || echo no-input; exit 3",
                                       "ignored"},
                                      {"KOBARU_A=x=1", "HOME_SET=yes"});
    EXPECT_TRUE(run.started);
    // "x=1" survives because only the first "=" separates name and value; "no-input" shows that
    // read met end of file.
    EXPECT_EQ(run.output, "out\nerr:x=1:yes\nno-input\n");
    EXPECT_EQ(run.exitStatus, 3);
    EXPECT_FALSE(run.Succeeded());
}

TEST(ProgramRun, AnExtraVariableReplacesOursOfTheSameName) {
    const kobaru::testing::ScopedVariable ours("KOBARU_RUN_TEST", "ours");
    const ProgramRun run = RunProgram("/bin/sh", {"sh", "-c", "echo \"$KOBARU_RUN_TEST\""},
                                      {"KOBARU_RUN_TEST=theirs"});
    EXPECT_EQ(run.output, "theirs\n");
    EXPECT_TRUE(run.Succeeded());
}

// A tool's helpers stay in the tool's process group: stopping a make ends the
// group, and must reach them too.
TEST(ProgramRun, TheProgramStaysInOurProcessGroup) {
    // The fifth field of the stat line is the process group. Splitting at blanks works because the
    // command name, "(sh)", holds none.
    const ProgramRun run = RunProgram(
        "/bin/sh",
        {"sh", "-c", "read -r pid comm state ppid pgrp rest </proc/$$/stat; echo $pgrp"});
    ASSERT_TRUE(run.Succeeded());
    EXPECT_EQ(std::stol(run.output), static_cast<long>(::getpgrp()));
}

TEST(ProgramRun, SignalEndAndMissingProgramAreTold) {
    const ProgramRun killed = RunProgram("/bin/sh", {"sh", "-c", "kill -TERM $$"});
    EXPECT_TRUE(killed.started);
    EXPECT_EQ(killed.signal, SIGTERM);
    EXPECT_FALSE(killed.Succeeded());

    const ProgramRun missing = RunProgram("/nonexistent/program", {"program"});
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.Succeeded());
}

}  // namespace

// "実行" over stand-in tools: the make first, then the program in a stand-in
// simulator (the stand-in started as sh-elf-run beside the compiler), with
// its output, its end and the closing line in the pane.
#include <filesystem>

#include "make/StandinMake.h"
#include "run/RunSequence.h"
#include "run/SimulatorPrograms.h"
#include "support/ScopedVariable.h"

using namespace kobaru;
using kobaru::testing::ScopedVariable;
using kobaru::testing::StandinMake;
namespace fs = std::filesystem;

namespace {

class RunCommand : public StandinMake {
public:
    RunCommand() {
        Sources({"a.c"});
        tools.Script("SHC", "record\noutput\n");
        tools.Script("lnk", "record\noutput\n");
        tools.Add("sh-elf-run");
        settings.ObjConv = false;
    }

    // Starts with an empty pane so that checks on its end see this run alone. The RunSequence is
    // new each time, but state is shared between runs, so anything left set in it would reach the
    // next one. The outcome stays in ran for the test to look at.
    bool Run() {
        pane = kobaru::testing::FakeResultPane();
        RunSequence run(MakePorts{user, pane, status, pump, runner, nullptr}, state);
        ran = run.Run(settings, project);
        return ran.has_value();
    }

    // The calls of the stand-in simulator since the last TakeCalls.
    std::vector<std::vector<std::string>> SimulatorCalls() {
        // Taking the calls also drops those of the compiler and the linker. The rfind from
        // position 0 is a test for a prefix, so a file name with an extension after sh-elf-run
        // matches too.
        std::vector<std::vector<std::string>> calls;
        for (auto& argv : TakeCalls())
            if (fs::path(argv.front()).filename().string().rfind("sh-elf-run", 0) == 0)
                calls.push_back(argv);
        return calls;
    }

    // The simulator the test names is the only one found.
    const ScopedVariable noNamedSimulator{"KOBARU_SH_RUN", ""};
    // Two levels of optional: ran itself is filled when the run gave an outcome, even after a
    // failed make, while ran->program is filled only when the simulator was started for the
    // program.
    std::optional<RunOutcome> ran;
};

struct EndCase {
    const char* what;
    const char* script;  // the stand-in simulator's
    ProgramEnd end;
    int exitCode;
    const char* paneEnd;  // what the pane ends with
};

class ProgramEnds : public RunCommand, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ProgramEnds, TheClosingLineSaysHowTheProgramEnded) {
    const EndCase& c = GetParam();
    // "record" comes first in every case, followed by the lines of the case itself.
    tools.Script("sh-elf-run", std::string("record\n") + c.script);
    ASSERT_TRUE(Run());
    // Fatal on purpose: the lines below dereference the optional, and the pane's text tells why no
    // program ran.
    ASSERT_TRUE(ran->program) << pane.Text();
    EXPECT_EQ(ran->program->end, c.end);
    EXPECT_EQ(ran->program->exitCode, c.exitCode);
    EXPECT_TRUE(pane.Text().ends_with(c.paneEnd)) << pane.Text();
    // The program's output follows the make's after a blank line.
    EXPECT_NE(pane.Text().find("\n\n"), std::string::npos) << pane.Text();
}

// A fault needs both signs: the words about signal 4 and exit status 4 give Fault, but the same
// words with status 0 give Exited. Output "partial" without a line break gets one before the
// closing line, and a NUL inside "a\0b" is dropped, so that "ab" is shown and the text after it is
// kept.
INSTANTIATE_TEST_SUITE_P(
    RunSequence, ProgramEnds,
    ::testing::Values(EndCase{"exit status", "out hello\nexit 7\n", ProgramEnd::Exited, 7,
                              "hello\nプログラムが終了しました（終了コード 7）\n"},
                      EndCase{"no final line break", "outraw partial\nexit 0\n", ProgramEnd::Exited,
                              0, "partial\nプログラムが終了しました（終了コード 0）\n"},
                      EndCase{"a NUL ends nothing", "out a\\0b\nexit 0\n", ProgramEnd::Exited, 0,
                              "ab\nプログラムが終了しました（終了コード 0）\n"},
                      EndCase{"simulator fault",
                              "err program stopped with signal 4 (Illegal instruction).\nexit 4\n",
                              ProgramEnd::Fault, 4,
                              "program stopped with signal 4 (Illegal instruction).\n"
                              "** プログラムが異常終了しました: signal 4 (Illegal instruction)\n"},
                      // The same words from a program that then ends with another status
                      // are the program's own.
                      EndCase{"fault words, other status",
                              "out program stopped with signal 4 (Illegal instruction).\nexit 0\n",
                              ProgramEnd::Exited, 0, "プログラムが終了しました（終了コード 0）\n"}),
    [](const ::testing::TestParamInfo<EndCase>& param) {
        // GoogleTest allows only letters, digits and underscores in these names, so "no final line
        // break" becomes no_final_line_break. The cast matters because isalnum is undefined for
        // negative char values.
        std::string name = param.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(RunCommand, TheSimulatorRunsTheLinkedProgramInTheProjectFolder) {
    tools.Script("sh-elf-run", "record\nexit 0\n");
    ASSERT_TRUE(Run());
    const auto calls = tools.Calls();
    ASSERT_FALSE(calls.empty());
    // The simulator is started after the make's tools, so its call is the last one. It gets
    // exactly one argument, the linked program, and runs in the project's folder.
    const standin::Call& simulator = calls.back();
    ASSERT_EQ(simulator.argv.size(), 2u);
    EXPECT_EQ(simulator.argv[1], File("prj.abs"));
    EXPECT_EQ(fs::path(simulator.fields.at("cwd")), fs::path(prj));
}

// Both halves expect an outcome without a program: Run() is still true, and the reason stands as
// the pane's last line.
TEST_F(RunCommand, NothingRunsAfterAMakeWithErrorsOrWithoutAProgram) {
    tools.Script("sh-elf-run", "record\nexit 0\n");
    // A compile error: the program is not run, and the pane says why.
    tools.Script("SHC", "record\nout a.c(3): error: expected ';'\n");
    ASSERT_TRUE(Run());
    EXPECT_FALSE(ran->program);
    EXPECT_TRUE(pane.Text().ends_with(std::string(kNotRunForErrorsLine) + "\n")) << pane.Text();
    EXPECT_TRUE(SimulatorCalls().empty());

    // A linker that leaves no program.
    tools.Script("SHC", "record\noutput\n");
    // The compiler works again here, and the linker runs without leaving a file. prj.abs has to be
    // absent before the run, or the sequence would find a program after all.
    tools.Script("lnk", "record\n");
    fs::remove(File("prj.abs"));
    ASSERT_TRUE(Run());
    EXPECT_FALSE(ran->program);
    EXPECT_TRUE(pane.Text().ends_with(MissingProgramLine(File("prj.abs")) + "\n")) << pane.Text();
    EXPECT_TRUE(SimulatorCalls().empty());
}

// The simulator is removed from beside the compiler, and the cache variable points at a folder
// that was not created, so neither place offers one. The make itself still runs.
TEST_F(RunCommand, AMissingSimulatorSaysWhichCommandBuildsIt) {
    fs::remove(tools.FilePath("sh-elf-run"));
    const ScopedVariable emptyCache("KOBARU_CACHE_DIR", dir.file("no-cache"));
    ASSERT_TRUE(Run());
    EXPECT_FALSE(ran->program);
    EXPECT_TRUE(pane.Text().ends_with(MissingSimulatorLine(kSimulatorRunner) + "\n"))
        << pane.Text();
}

TEST_F(RunCommand, TheTimeLimitAndTheStopEndAProgramThatNeverReturns) {
    // The script touches "running" once it has started and then sleeps for far longer than the
    // test waits, so it ends only by the time limit or by the stop.
    tools.Script("sh-elf-run", "record\nout started\ntouch running\nsleep 60000\n");
    settings.RunTimeLimit = 1;
    ASSERT_TRUE(Run());
    ASSERT_TRUE(ran->program);
    EXPECT_EQ(ran->program->end, ProgramEnd::TimedOut);
    EXPECT_TRUE(pane.Text().ends_with("started\nプログラムを打ち切りました（制限時間 1 秒）\n"))
        << pane.Text();

    settings.RunTimeLimit = 0;
    // The first run left this marker. With it still there, the handler below could ask for the
    // stop during the make, before the second program has started.
    fs::remove(tools.Folder() / "running");
    // Called as the pump turns while the run waits. It asks for the stop only when state.Running
    // is set and the marker exists, so the stop reaches the program and not the make.
    pump.onTurn = [&] {
        if (state.Running && fs::exists(tools.Folder() / "running")) state.Stop.Request();
    };
    ASSERT_TRUE(Run());
    ASSERT_TRUE(ran->program);
    EXPECT_EQ(ran->program->end, ProgramEnd::Stopped);
    EXPECT_TRUE(pane.Text().ends_with("started\nプログラムを中止しました\n")) << pane.Text();
    // The stop was taken back: the next run runs.
    EXPECT_FALSE(state.Stop.Requested());
    EXPECT_FALSE(state.Running);
}

// The program writes three times what the capture buffer holds, then a last line. Finding that
// line, the exit status 3 and more than the flooded bytes in the pane shows that nothing was cut
// at the buffer's size.
TEST_F(RunCommand, OutputBeyondTheMakesCaptureLimitStreamsToTheEnd) {
    const std::size_t bytes = 3 * kCaptureBufferSize;
    tools.Script("sh-elf-run", "flood " + std::to_string(bytes) + "\nout\nout the end\nexit 3\n");
    ASSERT_TRUE(Run());
    ASSERT_TRUE(ran->program);
    EXPECT_EQ(ran->program->end, ProgramEnd::Exited);
    EXPECT_GT(pane.Text().size(), bytes);
    // A failure prints just the last 200 bytes, not the whole flood.
    EXPECT_TRUE(pane.Text().ends_with("the end\nプログラムが終了しました（終了コード 3）\n"))
        << pane.Text().substr(pane.Text().size() - 200);
}

// Only the argument with blanks is put in quotes; the simulator's path, which has none, stays bare
// in the same line. Without the quotes /p/SH - test/prj.abs would fall apart into three arguments.
TEST(ProgramRunText, TheSimulatorsCommandLineQuotesAProgramWithBlanks) {
    const ToolCommand plain = SimulatorCommand("/c/sh-elf-run", "/p/prj.abs");
    EXPECT_EQ(plain.line, "/c/sh-elf-run /p/prj.abs");
    EXPECT_EQ(plain.program, "/c/sh-elf-run");
    EXPECT_EQ(SimulatorCommand("/c/sh-elf-run", "/p/SH - test/prj.abs").line,
              "/c/sh-elf-run \"/p/SH - test/prj.abs\"");
}

}  // namespace

// Programs that use the C library, made by our tools and run by the real
// SuperH simulator: every CPU type in both byte orders through the run
// command, and the samples through kobaru-make --run with the exit status a
// build server reads.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "FullCompiler.h"
#include "MakeFixture.h"
#include "SpawnKobaruMake.h"
#include "cli/MakeCommand.h"
#include "run/RunSequence.h"
#include "support/TempDir.h"

namespace kobaru {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

const std::string kClib = std::string(KOBARU_E2E_FIXTURES) + "/clib";

// A CPU type and byte order, and where the program is linked: link.sub at
// low addresses, or where boards have their memory (board_p1.sub: an SH-3 or
// SH-4 board's flash in P2 with its RAM in P1; board_onchip.sub: an SH-1 or
// SH-2's ROM with the data, heap and stack in its on-chip RAM at FFFF8000).
struct Variant {
    const char* cpu;
    bool little;
    const char* linkSubcommands = "link.sub";
};

class EveryCpuTypeRuns : public MakeThroughToolFolder,
                         public ::testing::WithParamInterface<Variant> {
protected:
    void SetUp() override { KOBARU_NEED_SIMULATOR(); }
};

TEST_P(EveryCpuTypeRuns, FormattedOutputFloatsAndTheExitStatusComeBack) {
    LoadAsAtStart(kClib, "clib.prj");
    fs::copy_file(std::string(KOBARU_SAMPLE_DIR) + "/crt_exit.src", File("crt_exit.src"));
    project.Options.CpuType = GetParam().cpu;
    project.Options.LnkSubCmd = GetParam().linkSubcommands;
    if (GetParam().little) {
        project.Options.CmpSubCmd = "little.sub";
        project.Options.AsmSubCmd = "little.sub";
    }
    settings.RunTimeLimit = 60;
    RunSequence run(MakePorts{user, pane, status, events, runner, nullptr}, state);
    const std::optional<RunOutcome> ran = run.Run(settings, project);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(pane.underlined.empty()) << pane.Text();
    ASSERT_TRUE(ran->program) << pane.Text();
    EXPECT_EQ(ran->program->end, ProgramEnd::Exited) << pane.Text();
    EXPECT_EQ(ran->program->exitCode, 42) << pane.Text();
    // format.c sets up SH-4's floating-point unit as the compiler's own
    // start-up would (crt_exit.src does not).
    const std::string text = pane.Text();
    // Standard error first: it is written at once, standard output when the
    // program ends.
    EXPECT_NE(text.find("\n\nto standard error\na 5 b| c x d 6 e\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(
        "3.750 3.333333e-01 14285\nheap 4\nプログラムが終了しました（終了コード 42）\n"))
        << text;
}

INSTANTIATE_TEST_SUITE_P(
    Simulator, EveryCpuTypeRuns,
    ::testing::Values(Variant{"sh1", false}, Variant{"sh1", true}, Variant{"sh2", false},
                      Variant{"sh2", true}, Variant{"sh2e", false}, Variant{"sh2e", true},
                      Variant{"sh3", false}, Variant{"sh3", true}, Variant{"sh3e", false},
                      Variant{"sh3e", true}, Variant{"sh4", false}, Variant{"sh4", true},
                      Variant{"sh1", false, "board_onchip.sub"},
                      Variant{"sh2", true, "board_onchip.sub"},
                      Variant{"sh3", false, "board_p1.sub"}, Variant{"sh4", true, "board_p1.sub"},
                      Variant{"sh4", false, "board_p1.sub"}),
    [](const ::testing::TestParamInfo<Variant>& variant) {
        std::string name =
            std::string(variant.param.cpu) + (variant.param.little ? "_little" : "_big");
        const std::string sub = variant.param.linkSubcommands;
        if (sub != "link.sub") name += "_" + sub.substr(0, sub.find('.'));
        return name;
    });

// kobaru-make --run on a copy of the samples.
class SamplesRun : public ::testing::Test {
protected:
    void SetUp() override {
        KOBARU_NEED_SIMULATOR();
        fs::copy(KOBARU_SAMPLE_DIR, dir.file("prj"));
        std::ofstream{dir.file("empty.ini")};
    }

    struct Result {
        int status = -1;
        std::string out, err;
    };
    Result Run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--settings", dir.file("empty.ini")});
        const pid_t pid = testing::SpawnKobaruMake(args, dir.file("stdout"), dir.file("stderr"));
        Result result;
        result.status = testing::WaitForKobaruMake(pid);
        result.out = TempDir::read(dir.file("stdout"));
        result.err = TempDir::read(dir.file("stderr"));
        return result;
    }
    std::string Prj(const std::string& name) const { return dir.file("prj/" + name); }

    TempDir dir;
};

TEST_F(SamplesRun, TheCLibrarySampleRunsAndReturnsItsResult) {
    const Result r = Run({"--run", Prj("calc.prj")});
    EXPECT_EQ(r.status, 5) << r.out << r.err;
    EXPECT_NE(r.out.find("Hello from SuperH in the simulator!\n"
                         "100000 / 7 = 14285, remainder 5\n"
                         "average of 6 readings = 513.67\n"
                         "length of \"SuperH\" = 6\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(r.err.ends_with("kobaru-make: プログラムの終了コード 5\n")) << r.err;
}

TEST_F(SamplesRun, TheUnitTestPassesAndAFailingCheckFailsTheRun) {
    Result r = Run({"--run", Prj("ledtest.prj")});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("led_test: 0 checks failed\n"), std::string::npos) << r.out;

    // A fault in the code under test: a check fails and so does the run.
    std::string led = TempDir::read(Prj("led.c"));
    const std::string good = "return (pattern & LED_MASK) ? pattern : 0x1;";
    ASSERT_NE(led.find(good), std::string::npos);
    led.replace(led.find(good), good.size(), "return pattern;");
    std::ofstream(Prj("led.c"), std::ios::binary | std::ios::trunc) << led;
    r = Run({"--run", Prj("ledtest.prj")});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("FAILED: after the last LED the first lights again\n"), std::string::npos)
        << r.out;
}

TEST_F(SamplesRun, FirmwareThatNeverReturnsEndsAtTheTimeLimit) {
    const Result r = Run({"--run-timeout", "1", Prj("sample_sh2.prj")});
    EXPECT_EQ(r.status, kRunTimedOut) << r.out << r.err;
    EXPECT_TRUE(r.out.ends_with("プログラムを打ち切りました（制限時間 1 秒）\n")) << r.out;
    EXPECT_TRUE(r.err.ends_with("kobaru-make: プログラムを打ち切りました（制限時間 1 秒）\n"))
        << r.err;
}

// The SH-4 sample is linked into the P1 area (8C010000), as on its board; its
// start-up never returns, so the time limit ends it.
TEST_F(SamplesRun, TheSampleRunsWhereItsBoardHasMemory) {
    const Result r = Run({"--run-timeout", "1", Prj("sample.prj")});
    EXPECT_EQ(r.status, kRunTimedOut) << r.out << r.err;
    EXPECT_TRUE(r.out.ends_with("プログラムを打ち切りました（制限時間 1 秒）\n")) << r.out;
}

// Two sections whose addresses differ only above the simulator's 29 address
// bits would overwrite each other: refused before the run, naming both.
TEST_F(SamplesRun, SectionsThatMeetInTheSimulatorsMemoryAreRefused) {
    std::ofstream(Prj("sample.sub"), std::ios::binary | std::ios::trunc)
        << "start P,C/8C010000\nstart D,B,S/0C010000\nentry _start\n";
    const Result r = Run({"--run-timeout", "5", Prj("sample.prj")});
    EXPECT_EQ(r.status, kRunCannotRun) << r.out << r.err;
    EXPECT_NE(r.out.find("** セクション P (8C010000-"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("はシミュレータの同じメモリに重なるので実行できません"), std::string::npos)
        << r.out;
}

}  // namespace
}  // namespace kobaru

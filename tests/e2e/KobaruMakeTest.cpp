// kobaru-make from the tool folder, run as a user or a build server runs it,
// over the real tools: exit status, standard output and standard error.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "FixtureProject.h"
#include "SRecords.h"
#include "SizeTool.h"
#include "SpawnKobaruMake.h"
#include "diag/DiagnosticParser.h"
#include "make/MakeSequence.h"
#include "platform/ToolRunner.h"
#include "standin/StandinCalls.h"
#include "support/FakeResultPane.h"
#include "support/RecordingStatusBar.h"
#include "support/TempDir.h"

extern char** environ;

namespace kobaru {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

class KobaruMake : public FixtureProjectTest {
protected:
    fs::path startFolder = fs::current_path();
    // No settings file of the tool folder's user interferes: an empty one
    // gives the defaults, with the compiler found beside kobaru-make.
    std::string noSettings = dir.write("none.ini", "");

    void TearDown() override { fs::current_path(startFolder); }

    // Starts kobaru-make with its output going to files; -1 when it could
    // not be started.
    pid_t Start(std::vector<std::string> args) const {
        return testing::SpawnKobaruMake(std::move(args), dir.file("stdout"), dir.file("stderr"));
    }

    Result Finish(pid_t pid) const {
        Result result;
        result.status = testing::WaitForKobaruMake(pid);
        result.out = TempDir::read(dir.file("stdout"));
        result.err = TempDir::read(dir.file("stderr"));
        return result;
    }

    // Runs kobaru-make to its end, from the test's own folder.
    Result Run(std::vector<std::string> args) const { return Finish(Start(std::move(args))); }

    std::string Copy(const std::string& fixture, const std::string& prj) {
        fs::create_directories(folder);
        fs::copy(fixture, folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return folder + "/" + prj;
    }
    std::string File(const std::string& name) const { return folder + "/" + name; }

    // The sources, headers and subcommand file dated a minute before the
    // oldest file the last make wrote, so that what it made is newer whatever
    // the clock's resolution, and a change the test makes now is newer still.
    // Dated from those files rather than from the clock: a machine whose
    // clock is set forward between two makes must not make the inputs newer.
    void AgeInputs() const {
        std::optional<fs::file_time_type> oldestMade;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".obj" || ext == ".d" || ext == ".abs" || ext == ".mot") {
                const fs::file_time_type made = entry.last_write_time();
                if (!oldestMade || made < *oldestMade) oldestMade = made;
            }
        }
        ASSERT_TRUE(oldestMade) << "the last make wrote nothing in " << folder;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".c" || ext == ".h" || ext == ".sub" ||
                entry.path().filename() == "start.src")
                fs::last_write_time(entry.path(), *oldestMade - std::chrono::seconds(60));
        }
    }
};

TEST_F(KobaruMake, SampleMakesTheMotAndExitsZero) {
    const std::string prj = Copy(KOBARU_SAMPLE_DIR, "sample.prj");
    const Result r = Run({"--settings", noSettings, prj});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The counts, then the program's size as sh-elf-size reports it.
    EXPECT_EQ(r.err, "kobaru-make: エラー 0 件、警告 0 件、" +
                         testing::SizeToolText(File("sample.abs"), "、") + "\n");
    for (const char* summary :
         {"asmsh: 0 errors", "SHC.exe: 0 errors", "lnk: 0 errors", "cnvs: 0 errors"})
        EXPECT_NE(r.out.find(summary), std::string::npos) << summary;
    const testing::SRecordImage image = testing::ReadSRecords(TempDir::read(File("sample.mot")));
    EXPECT_EQ(image.error, "");
    EXPECT_EQ(image.entry, 0x8C010000u);
}

TEST_F(KobaruMake, BrokenProjectPrintsThePaneTextAndExitsOne) {
    // What the window's make shows for the project...
    const std::string prj = Copy(std::string(KOBARU_E2E_FIXTURES) + "/broken", "broken.prj");
    ASSERT_TRUE(ReadProjectFile(prj, project, settings.CompilerPath, user));
    project.ProjectFile = prj;
    project.WorkDir = folder;
    fs::current_path(folder);
    testing::FakeResultPane pane;
    testing::RecordingStatusBar status;
    struct : IEventPump {
        void ProcessPendingEvents() override {}
    } events;
    ProcessToolRunner runner;
    MakeState state;
    MakeSequence make({user, pane, status, events, runner, nullptr}, state);
    ASSERT_TRUE(make.Run(settings, project));
    fs::current_path(startFolder);

    // ...is what kobaru-make prints, started from elsewhere with a relative path.
    const Result r = Run({"--settings", noSettings, fs::relative(prj).string()});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, pane.Text());
    // Our tools write "file(line) : error:" and "** tool: error:"; what the
    // pane marks otherwise are warnings and notes.
    int errors = 0, warnings = 0;
    for (int line = 0; line < pane.LineCount(); ++line) {
        const std::string text = pane.LineText(line);
        if (ParseDiagnosticLine(text).result == kNoDiagnostic) continue;
        errors += text.find(" error: ") != std::string::npos;
        warnings += text.find(" warning: ") != std::string::npos;
    }
    EXPECT_GE(errors, 2);
    EXPECT_NE(r.out.find("bad.c("), std::string::npos);
    EXPECT_EQ(r.err, "kobaru-make: エラー " + std::to_string(errors) + " 件、警告 " +
                         std::to_string(warnings) + " 件\n");
}

TEST_F(KobaruMake, OneByOneAndInParallelPrintTheSame) {
    for (const auto& [fixture, prj] : std::vector<std::pair<std::string, std::string>>{
             {KOBARU_SAMPLE_DIR, "sample.prj"},
             {std::string(KOBARU_E2E_FIXTURES) + "/broken", "broken.prj"}}) {
        const std::string path = Copy(fixture, prj);
        const Result serial = Run({"--settings", noSettings, path});
        const Result parallel = Run({"--settings", noSettings, "--jobs", "4", path});
        EXPECT_EQ(parallel.out, serial.out) << prj;
        EXPECT_EQ(parallel.err, serial.err) << prj;
        EXPECT_EQ(parallel.status, serial.status) << prj;
        fs::remove_all(folder);
    }
}

TEST_F(KobaruMake, ChangedSkipsWhatIsUpToDateAndRemakesAfterAHeaderChanged) {
    const std::string prj = Copy(KOBARU_SAMPLE_DIR, "sample.prj");
    const Result first = Run({"--settings", noSettings, "--changed", prj});
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_EQ(first.out.find("は最新です"), std::string::npos);
    const std::string mot = TempDir::read(File("sample.mot"));
    AgeInputs();

    const Result second = Run({"--settings", noSettings, "--changed", "-j2", prj});
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.out, "start.src は最新です\n\nmain.c は最新です\n\nled.c は最新です\n\n" +
                              File("sample.abs") + " は最新です\n\n" + File("sample.mot") +
                              " は最新です\n");

    // The header both C sources include.
    std::ofstream(File("sample.h"), std::ios::app) << "\n";
    const Result third = Run({"--settings", noSettings, "--changed", prj});
    EXPECT_EQ(third.status, 0) << third.out;
    EXPECT_NE(third.out.find("start.src は最新です\n"), std::string::npos) << third.out;
    EXPECT_EQ(third.out.find("main.c は最新です"), std::string::npos) << third.out;
    EXPECT_EQ(third.out.find("led.c は最新です"), std::string::npos) << third.out;
    EXPECT_NE(third.out.find("lnk: 0 errors"), std::string::npos);
    EXPECT_EQ(TempDir::read(File("sample.mot")), mot);

    // An object a killed compiler left half-written is newer than its
    // dependency file: made again, not taken for done.
    AgeInputs();
    std::ofstream(File("led.obj"), std::ios::trunc) << "half";
    const Result fourth = Run({"--settings", noSettings, "--changed", prj});
    EXPECT_EQ(fourth.status, 0) << fourth.out;
    EXPECT_NE(fourth.out.find("main.c は最新です\n"), std::string::npos) << fourth.out;
    EXPECT_EQ(fourth.out.find("led.c は最新です"), std::string::npos) << fourth.out;
    EXPECT_EQ(TempDir::read(File("sample.mot")), mot);
}

TEST_F(KobaruMake, WhatCannotBeMadeEndsWithTwo) {
    const std::string prj = Copy(KOBARU_SAMPLE_DIR, "sample.prj");
    const std::string binary = dir.write("binary.prj", std::string("\x7f"
                                                                   "ELF\x01\x02\0\0[",
                                                                   9));
    std::ofstream(dir.file("plain file")) << "not a program";
    const std::string empty = dir.write("empty.prj", "[Kobaru_Prj]\nLastAccess=x\n");
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--jobs", "0", prj},
         "kobaru-make: --jobs には 1 から 256 までの整数を指定してください: 0\n"},
        {{"--jobs", "abc", prj},
         "kobaru-make: --jobs には 1 から 256 までの整数を指定してください: abc\n"},
        {{}, "kobaru-make: プロジェクトファイルを指定してください\n"},
        {{"--bogus", prj}, "kobaru-make: 不明なオプションです: --bogus\n"},
        {{dir.file("never saved.prj")},
         "kobaru-make: " + dir.file("never saved.prj") +
             " がありません。保存されたことのないプロジェクトはメイクできません\n"},
        {{binary}, "kobaru-make:  有効なプロジェクトファイルではありません\n"},
        {{dir.str()}, "kobaru-make:  有効なプロジェクトファイルではありません\n"},
        {{"--compiler", dir.file("no SHC.exe"), prj},
         "kobaru-make: コンパイラを設定してください\n"},
        {{"--compiler", dir.file("plain file"), prj},
         "kobaru-make: " + dir.file("plain file") + " を起動できません\n"},
        {{empty}, "kobaru-make: コンパイルするファイルを設定してください\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--settings", noSettings};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Result r = Run(args);
        EXPECT_EQ(r.status, 2) << c.err;
        EXPECT_EQ(r.out, "") << c.err;
        // The usage errors add one line on how to go on.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    }
    // Nothing was made or deleted.
    EXPECT_FALSE(fs::exists(File("sample.abs")));

    const Result help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--jobs", "--changed", "--settings", "--compiler", "--save-repairs"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

// Ctrl+C in a terminal, or a cancelled CI job: the running assembler (a
// stand-in that would wait for ever) is ended, nothing else starts.
TEST_F(KobaruMake, AnInterruptStopsTheMakeAndItsTools) {
    const std::string prj = Copy(KOBARU_SAMPLE_DIR, "sample.prj");
    standin::ToolFolder tools(dir.path() / "slow");
    tools.Script("asmsh", "record\nwaitfile never\n");
    const pid_t pid = Start({"--settings", noSettings, "--compiler", tools.Path("SHC.exe"), prj});
    ASSERT_GT(pid, 0);
    while (tools.Calls().empty()) ::usleep(10000);
    ::kill(pid, SIGINT);
    const Result r = Finish(pid);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.out.find("メイクを中止しました\n"), std::string::npos) << r.out;
    const auto calls = tools.Calls();
    ASSERT_EQ(calls.size(), 1u);
    // The assembler is gone: signal 0 finds no such process once it is reaped.
    for (int i = 0; i < 500 && ::kill(calls[0].Pid(), 0) == 0; ++i) ::usleep(10000);
    EXPECT_NE(::kill(calls[0].Pid(), 0), 0);
}

TEST_F(KobaruMake, MissingSourcesAreTheCompilersErrors) {
    const std::string prj = Copy(KOBARU_SAMPLE_DIR, "sample.prj");
    fs::remove(File("led.c"));
    const Result r = Run({"--settings", noSettings, prj});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("cannot open source file"), std::string::npos) << r.out;
}

TEST_F(KobaruMake, LibraryRepairIsSavedOnlyWhenAskedFor) {
    const std::string prj = Copy(std::string(KOBARU_E2E_FIXTURES) + "/runtime", "runtime.prj");
    const std::string before = TempDir::read(prj);
    const std::string lib =
        fs::weakly_canonical(std::string(KOBARU_TOOLCHAIN_BIN) + "/../LIB/shrt.lib").string();
    ASSERT_TRUE(fs::exists(lib));
    const std::string repaired = "kobaru-make: 指定ライブラリのフォルダを [ ";

    Result r = Run({"--settings", noSettings, prj});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err.substr(0, repaired.size()), repaired);
    EXPECT_EQ(TempDir::read(prj), before);

    r = Run({"--settings", noSettings, "--save-repairs", prj});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(TempDir::read(prj).find("shrt.lib"), std::string::npos);
    EXPECT_NE(TempDir::read(prj), before);
    // Saved, the next read has nothing to repair.
    r = Run({"--settings", noSettings, prj});
    EXPECT_EQ(r.err.rfind("kobaru-make: エラー 0 件、警告 0 件、ROM ", 0), 0u) << r.err;
}

}  // namespace
}  // namespace kobaru

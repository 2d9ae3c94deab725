// kobaru-make's verdict over a real make: tools are small shell scripts in a
// tool folder, run through real pipes; the exit status and standard error
// are what a build server reads.
#ifndef _WIN32
#include "cli/MakeCommand.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "make/MakeSequence.h"
#include "platform/ProcessEnvironment.h"
#include "support/TempDir.h"

using namespace kobaru;
using kobaru::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Standard output that asks the make to stop once `text` has been written,
// as a Ctrl+C while a tool runs does.
class StopOnText : public std::stringbuf {
public:
    StopOnText(StopRequest& stop, std::string text) : stop_(stop), text_(std::move(text)) {}

protected:
    int sync() override {
        if (str().find(text_) != std::string::npos) stop_.Request();
        return 0;
    }

private:
    StopRequest& stop_;
    std::string text_;
};

// A project of one C source beside a tool folder whose four tools are shell
// scripts that do nothing unless a test says otherwise.
class MakeCommandTest : public ::testing::Test {
protected:
    MakeCommandTest() {
        for (const char* v : {"SHC_LIB", "SHC_INC", "SHC_TMP"})
            saved_.push_back(ProcessVariable(v));
        fs::create_directories(dir.path() / "BIN");
        for (const char* tool : {"SHC.exe", "asmsh", "lnk", "cnvs"}) Tool(tool, "");
        dir.write("prj/main.c", "int x;\n");
        project = dir.write("prj/prj.prj",
                            "[Kobaru_Prj]\r\nLastAccess=2026/01/01 00:00:00\r\n[Option]\r\n"
                            "CpuType=sh4\r\nObjType=machinecode\r\n[SrcFiles]\r\nNo.01=main.c\r\n"
                            "[EditFiles]\r\n");
        settingsFile = dir.write("kobaru.ini", "");
    }
    ~MakeCommandTest() override {
        fs::current_path(start_);
        const char* names[] = {"SHC_LIB", "SHC_INC", "SHC_TMP"};
        for (int i = 0; i < 3; ++i) SetProcessVariable(names[i], saved_[i].value_or(""));
    }

    // The tool `name` becomes a shell script with this body.
    void Tool(const std::string& name, const std::string& body) const {
        const std::string path = dir.file("BIN/" + name);
        std::ofstream(path, std::ios::trunc) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
    }

    int Run(std::vector<std::string> args, std::ostream& out) {
        err.str("");
        return RunMakeCommand(args, dir.file("BIN/kobaru-make"), out, err, state);
    }
    int Run(std::vector<std::string> args) {
        std::ostringstream out;
        const int status = Run(std::move(args), out);
        output = out.str();
        return status;
    }
    std::vector<std::string> Make() const {
        return {"--settings", settingsFile, "--compiler", dir.file("BIN/SHC.exe"), project};
    }

    TempDir dir;
    std::string project;
    std::string settingsFile;
    MakeState state;
    std::ostringstream err;
    std::string output;

private:
    fs::path start_ = fs::current_path();
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(MakeCommandTest, ASettingsFileThatCannotBeReadIsNoMake) {
    Tool("SHC.exe", "touch ran\n");
    dir.write("folder/x", "");
    const struct {
        std::string file;
        std::string err;
    } cases[] = {
        {dir.file("kobaru.ini.typo"),
         "設定ファイル " + dir.file("kobaru.ini.typo") + " がありません"},
        {dir.file("folder"), "設定ファイル " + dir.file("folder") + " を読めません"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run({"--settings", c.file, "--compiler", dir.file("BIN/SHC.exe"), project}),
                  kMakeCannotRun);
        EXPECT_EQ(err.str(), "kobaru-make: " + c.err + "\n");
        EXPECT_EQ(output, "");
        EXPECT_FALSE(fs::exists(dir.file("prj/ran"))) << "nothing ran";
    }
    // The file that is there is read, and the make runs.
    EXPECT_EQ(Run(Make()), kMakeClean) << err.str();
    EXPECT_TRUE(fs::exists(dir.file("prj/ran")));
}

// The exit status follows the lines the pane counts: a tool that cannot
// start or ends by a signal is one error line, and so is every diagnostic
// that does not say it is a warning or a note.
TEST_F(MakeCommandTest, TheExitStatusCountsEveryErrorLine) {
    const struct {
        const char* name;
        const char* tool;
        const char* body;  // "" for a tool that is missing
        int status;
        const char* counts;
    } cases[] = {
        {"clean", "lnk", "echo linked\n", kMakeClean, "エラー 0 件、警告 0 件"},
        {"missing", "lnk", "", kMakeFoundErrors, "エラー 1 件、警告 0 件"},
        {"killed", "cnvs", "kill -s KILL $$\n", kMakeFoundErrors, "エラー 1 件、警告 0 件"},
        {"crashed after a line", "cnvs", "echo converting\nulimit -c 0\nkill -s SEGV $$\n",
         kMakeFoundErrors, "エラー 1 件、警告 0 件"},
        {"a message without a severity word", "lnk", "echo '** lnk: cannot open a.obj'\n",
         kMakeFoundErrors, "エラー 1 件、警告 0 件"},
        {"fatal", "SHC.exe", "echo 'main.c(3) : fatal: cannot read'\n", kMakeFoundErrors,
         "エラー 1 件、警告 0 件"},
        {"Japanese", "SHC.exe", "echo 'main.c(3) : エラー: x'\necho 'main.c(4) : 警告: y'\n",
         kMakeFoundErrors, "エラー 1 件、警告 1 件"},
        {"a warning and a note", "SHC.exe",
         "echo 'main.c(4) : 警告: y'\necho 'main.c(1) : note: z'\n", kMakeClean,
         "エラー 0 件、警告 1 件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* tool : {"SHC.exe", "asmsh", "lnk", "cnvs"}) Tool(tool, "");
        if (*c.body)
            Tool(c.tool, c.body);
        else
            fs::remove(dir.file(std::string("BIN/") + c.tool));
        EXPECT_EQ(Run(Make()), c.status) << output;
        EXPECT_EQ(err.str(), std::string("kobaru-make: ") + c.counts + "\n");
    }
}

// A make that leaves a linked program gives its size after the counts; the
// lines above (clean, missing linker, ...) leave none and end at the counts.
TEST_F(MakeCommandTest, TheClosingLineGivesTheSizeOfTheLinkedProgram) {
    // fixtures/program.s: .text 36 and .rodata 20 bytes, .data 12 and .bss 24.
    Tool("lnk", "echo 'main.c(4) : 警告: y'\ncp '" + std::string(KOBARU_ELF_FIXTURES) +
                    "/program-big.abs' '" + dir.file("prj/prj.abs") + "'\n");
    EXPECT_EQ(Run(Make()), kMakeClean) << output;
    EXPECT_EQ(err.str(), "kobaru-make: エラー 0 件、警告 1 件、ROM 56 バイト、RAM 36 バイト\n");
}

TEST_F(MakeCommandTest, AnInterruptedMakeSaysSoOnStandardError) {
    Tool("SHC.exe", "echo started\nexec sleep 60\n");
    Tool("lnk", "touch linked\n");
    StopOnText stopper(state.Stop, "started\n");
    std::ostream out(&stopper);
    EXPECT_EQ(Run(Make(), out), kMakeCannotRun);
    EXPECT_EQ(stopper.str(), std::string("started\n") + kMakeStoppedLine + "\n");
    EXPECT_EQ(err.str(), std::string("kobaru-make: ") + kMakeStoppedLine +
                             "\nkobaru-make: エラー 0 件、警告 0 件\n");
    EXPECT_FALSE(fs::exists(dir.file("prj/linked")));
}

}  // namespace
#endif

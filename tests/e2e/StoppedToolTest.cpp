// A make stopped while one of our tools runs: the GNU program it drives has
// begun writing (the GNU linker creates its output before it reads a single
// input), and the stop ends both. No output may then stand under its final
// name, half-written or empty, nor its temporary file beside it, nor a
// dependency file that would say it was made; and a later make that remakes
// only what changed must not take anything the stopped one left for done.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "FixtureProject.h"
#include "SpawnKobaruMake.h"
#include "make/CommandLines.h"
#include "make/ToolEnvironment.h"
#include "platform/ToolRunner.h"
#include "support/ScopedVariable.h"
#include "support/TempDir.h"

extern char** environ;

namespace kobaru {
namespace {

namespace fs = std::filesystem;
using testing::ScopedVariable;
using testing::TempDir;

// Stands in for a GNU program: writes part of every output it is given (the
// -o file, the linker's map; with KOBARU_TEST_WRITES_LAST the last argument,
// as the object copier takes it), says so by making the file
// KOBARU_TEST_READY, and waits to be stopped. Asked for its target, it is
// a SuperH compiler.
const char* const kHalfWriter = R"(#!/bin/sh
if [ "$1" = -dumpmachine ]; then echo sh-elf; exit 0; fi
prev= last=
for a in "$@"; do
  if [ "$prev" = -o ]; then printf partial > "$a"; fi
  case $a in -Map=*) printf partial > "${a#-Map=}";; esac
  prev=$a; last=$a
done
if [ -n "$KOBARU_TEST_WRITES_LAST" ]; then printf partial > "$last"; fi
: > "$KOBARU_TEST_READY"
exec sleep 600
)";

class StoppedTool : public FixtureProjectTest {
protected:
    std::string halfWriter = dir.file("half-writer");
    std::string ready = dir.file("ready");

    void SetUp() override {
        ASSERT_TRUE(fs::is_regular_file(settings.CompilerPath));
        SetToolEnvironment(settings.CompilerPath);
        dir.write("half-writer", kHalfWriter);
        fs::permissions(halfWriter, fs::perms::owner_all);
        Load(KOBARU_SAMPLE_DIR, "sample.prj");
    }

    std::string File(const std::string& name) const { return folder + "/" + name; }

    // Runs the tool as the make does; with `stop`, the stop is asked for as
    // soon as the half-writer has written.
    std::string Run(const std::string& line, StopRequest* stop = nullptr) {
        std::vector<char> buffer(kCaptureBufferSize);
        ToolRunWatch watch;
        watch.stop = stop;
        watch.tickInterval = std::chrono::milliseconds(10);
        watch.tick = [&] {
            if (stop && fs::exists(ready)) stop->Request();
        };
        const ToolRunEnd end =
            RunTool(line, project.WorkDir, buffer.data(), kCaptureCapacity, watch);
        if (stop) {
            EXPECT_EQ(end, ToolRunEnd::Stopped) << buffer.data();
        }
        return buffer.data();
    }

    // Every file of the project folder whose name is a temporary one of ours.
    std::vector<std::string> TemporaryFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp-") != std::string::npos) found.push_back(name);
        }
        return found;
    }
};

TEST_F(StoppedTool, LeavesNoOutputNoTemporaryFileAndNoDependencyFile) {
    // Everything made once for real, so each step finds its inputs.
    for (const std::string& line :
         {AssemblerCommandLine(settings, project, "start.src"),
          CompilerCommandLine(settings, project, "main.c"),
          CompilerCommandLine(settings, project, "led.c"), LinkerCommandLine(settings, project)})
        Run(line);
    ASSERT_TRUE(fs::exists(File("sample.abs")));

    const struct {
        const char* what;
        const char* variable;  // the GNU program the half-writer stands in for
        bool writesLast;
        std::function<std::string()> line;
        std::vector<std::string> outputs;  // deleted first, as the make does
    } cases[] = {
        // Each step still finds its inputs: those of later steps go first.
        {"cnvs",
         "KOBARU_SH_OBJCOPY",
         true,
         [&] { return ConverterCommandLine(settings, project); },
         {"sample.mot"}},
        {"lnk",
         "KOBARU_SH_LD",
         false,
         [&] { return LinkerCommandLine(settings, project); },
         {"sample.abs", "sample.map"}},
        {"SHC.exe machinecode",
         "KOBARU_SH_AS",
         false,
         [&] { return CompilerCommandLine(settings, project, "main.c"); },
         {"main.obj", "main.obj.d"}},
        {"SHC.exe asmcode",
         "KOBARU_SH_CC",
         false,
         [&] {
             project.Options.ObjType = "asmcode";
             return CompilerCommandLine(settings, project, "main.c");
         },
         {"main.src", "main.src.d"}},
        {"asmsh",
         "KOBARU_SH_AS",
         false,
         [&] { return AssemblerCommandLine(settings, project, "start.src"); },
         {"start.obj", "start.obj.d"}},
    };
    for (const auto& c : cases) {
        project.Options.ObjType = "machinecode";
        for (const std::string& output : c.outputs) fs::remove(File(output));
        fs::remove(ready);
        const std::string line = c.line();
        const ScopedVariable program(c.variable, halfWriter);
        const ScopedVariable signal("KOBARU_TEST_READY", ready);
        const ScopedVariable last("KOBARU_TEST_WRITES_LAST", c.writesLast ? "1" : "");
        StopRequest stop;
        const std::string output = Run(line, &stop);
        EXPECT_TRUE(fs::exists(ready)) << c.what << ": the half-writer never ran\n" << output;
        for (const std::string& name : c.outputs)
            EXPECT_FALSE(fs::exists(File(name))) << c.what << ": " << name;
        EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{}) << c.what;
    }
}

// kobaru-make as a build server runs it, remaking only what changed.
class StoppedMake : public StoppedTool {
protected:
    struct Result {
        int status = -1;
        std::string out;
    };

    // An empty settings file: the tools' defaults.
    pid_t Start(const std::string& prj) const {
        const std::string ini = dir.file("empty.ini");
        if (!fs::exists(ini)) std::ofstream{ini};
        return testing::SpawnKobaruMake({"--settings", ini, "--changed", prj}, dir.file("stdout"),
                                        dir.file("stderr"));
    }

    Result Finish(pid_t pid) const {
        Result result;
        result.status = testing::WaitForKobaruMake(pid);
        result.out = TempDir::read(dir.file("stdout"));
        return result;
    }
};

TEST_F(StoppedMake, ALinkStoppedMidwayIsMadeAgainByTheNextMake) {
    const std::string prj = File("sample.prj");
    const Result first = Finish(Start(prj));
    ASSERT_EQ(first.status, 0) << first.out;
    const std::string mot = TempDir::read(File("sample.mot"));

    // Sources dated back; the linker's subcommand file changed, so the link
    // runs again, and is stopped while the linker writes.
    const auto past = fs::file_time_type::clock::now() - std::chrono::seconds(60);
    for (const char* name : {"start.src", "main.c", "led.c", "sample.h", "sample.sub"})
        fs::last_write_time(File(name), past);
    std::ofstream(File("sample.sub"), std::ios::app) << "; once more\n";
    {
        const ScopedVariable linker("KOBARU_SH_LD", halfWriter);
        const ScopedVariable signal("KOBARU_TEST_READY", ready);
        const pid_t pid = Start(prj);
        ASSERT_GT(pid, 0);
        for (int i = 0; i < 6000 && !fs::exists(ready); ++i) ::usleep(10000);
        ::kill(pid, SIGINT);
        const Result stopped = Finish(pid);
        ASSERT_TRUE(fs::exists(ready)) << "the link never started\n" << stopped.out;
        EXPECT_EQ(stopped.status, 2) << stopped.out;
    }
    EXPECT_FALSE(fs::exists(File("sample.abs")));

    const Result next = Finish(Start(prj));
    EXPECT_EQ(next.status, 0) << next.out;
    EXPECT_EQ(next.out.find("sample.abs は最新です"), std::string::npos) << next.out;
    EXPECT_NE(next.out.find("lnk: 0 errors"), std::string::npos) << next.out;
    EXPECT_EQ(TempDir::read(File("sample.mot")), mot);
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kobaru

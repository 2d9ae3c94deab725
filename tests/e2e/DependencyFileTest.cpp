// The dependency files our SHC.exe and asmsh leave beside their outputs:
// what they name, when they are written, and that a failure leaves none.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "FixtureProject.h"
#include "make/CommandLines.h"
#include "make/DependencyRule.h"
#include "make/ToolEnvironment.h"
#include "platform/ToolRunner.h"
#include "support/TempDir.h"

namespace kobaru {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Runs the real compiler and assembler on a project copied to a temporary folder and checks the
// ".d" files they leave. Each test loads its project and makes the copy the current folder, passes
// a command line to Run, then reads the result through Named and matches names by their endings
// with Has. Loading has to come first, since the command lines are built from the loaded project
// and its working folder.
struct timespec ModifiedAt(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mtim;
}

// Nanoseconds count only when the seconds are equal: 5 s 900 ns is earlier than 6 s 100 ns. Equal
// times pass, so two files stamped within one clock tick are accepted.
bool NotEarlier(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec >= b.tv_nsec;
}

class ToolDependencyFiles : public FixtureProjectTest {
protected:
    // Taken while the fixture is constructed, before a test changes the folder, so that TearDown
    // can put the process back for the tests after it.
    fs::path startFolder = fs::current_path();

    void SetUp() override {
        ASSERT_TRUE(fs::is_regular_file(settings.CompilerPath));
        SetToolEnvironment(settings.CompilerPath);
    }
    void TearDown() override { fs::current_path(startFolder); }

    void LoadSample() {
        Load(KOBARU_SAMPLE_DIR, "sample.prj");
        fs::current_path(folder);
    }

    // Returns what was captured up to the first null character. How the run ended is not reported,
    // so the tests judge by the files.
    std::string Run(const std::string& line) {
        std::vector<char> buffer(kCaptureBufferSize);
        RunTool(line, project.WorkDir, buffer.data(), kCaptureCapacity);
        return buffer.data();
    }

    std::string File(const std::string& name) const { return folder + "/" + name; }
    void Put(const std::string& name, const std::string& bytes) const {
        dir.write("my prj/" + name, bytes);
    }

    // The names in a dependency file, which must be there and readable.
    std::vector<std::string> Named(const std::string& output) {
        const auto names = ParseDependencyRule(TempDir::read(File(output + ".d")));
        EXPECT_TRUE(names.has_value()) << output;
        return names.value_or(std::vector<std::string>{});
    }

    // The size check comes first because the subtraction is unsigned: for "a.h" and "sample.h", 3
    // - 8 would wrap round and compare would throw.
    static bool Has(const std::vector<std::string>& names, const std::string& suffix) {
        for (const std::string& n : names)
            if (n.size() >= suffix.size() &&
                n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
                return true;
        return false;
    }
};

TEST_F(ToolDependencyFiles, CompilerNamesTheSourceAndItsHeadersAfterTheObjectIsDone) {
    LoadSample();
    const std::string output = Run(CompilerCommandLine(settings, project, "main.c"));
    ASSERT_TRUE(fs::exists(File("main.obj"))) << output;
    const auto names = Named("main.obj");
    EXPECT_EQ(names.front(), "main.c");
    EXPECT_TRUE(Has(names, "sample.h"));
    // Headers found through SHC_INC are named by their full path.
    EXPECT_TRUE(Has(names, "/include/shcpu.h"));
    EXPECT_TRUE(NotEarlier(ModifiedAt(File("main.obj.d")), ModifiedAt(File("main.obj"))));
}

TEST_F(ToolDependencyFiles, AsmcodeLeavesOneFileForEachOfTheTwoSteps) {
    LoadSample();
    // The compiler now stops at main.src, which the assembler turns into main.obj, so the two runs
    // must keep this order.
    project.Options.ObjType = "asmcode";
    Run(CompilerCommandLine(settings, project, "main.c"));
    Run(AssemblerCommandLine(settings, project, "main.src"));
    EXPECT_TRUE(Has(Named("main.src"), "sample.h"));
    EXPECT_TRUE(Has(Named("main.obj"), "main.src"));
    EXPECT_TRUE(NotEarlier(ModifiedAt(File("main.obj.d")), ModifiedAt(File("main.obj"))));
}

TEST_F(ToolDependencyFiles, AssemblerNamesIncludedFiles) {
    LoadSample();
    Put("part.inc", "        nop\n");
    // The blank in the name checks that it survives both the command line and the dependency rule.
    Put("with inc.src", "        .include \"part.inc\"\n        nop\n");
    Run(AssemblerCommandLine(settings, project, "with inc.src"));
    ASSERT_TRUE(fs::exists(File("with inc.obj")));
    const auto names = Named("with inc.obj");
    EXPECT_TRUE(Has(names, "with inc.src"));
    EXPECT_TRUE(Has(names, "part.inc"));
}

TEST_F(ToolDependencyFiles, AFailedStepRemovesTheDependencyFileOfAnEarlierRun) {
    Load(std::string(KOBARU_E2E_FIXTURES) + "/broken", "broken.prj");
    fs::current_path(folder);
    // Without these planted files the checks below would pass even if the tools removed nothing.
    Put("bad.obj", "stale");
    Put("bad.obj.d", "bad.obj: bad.c\n");
    Put("gone.obj.d", "gone.obj: gone.src\n");
    Run(CompilerCommandLine(settings, project, "bad.c"));
    EXPECT_FALSE(fs::exists(File("bad.obj")));
    EXPECT_FALSE(fs::exists(File("bad.obj.d")));
    // A source that is not there: nothing to assemble, nothing left behind.
    Run(AssemblerCommandLine(settings, project, "gone.src"));
    EXPECT_FALSE(fs::exists(File("gone.obj.d")));
}

}  // namespace
}  // namespace kobaru

// What our tools read as the make hands it over, run for real over the GNU
// cross tools with the make's command lines: C sources of every extension
// the make takes for C, and subcommand files written by Windows editors.
#include <filesystem>

#include <gtest/gtest.h>

#include "FixtureProject.h"
#include "SRecords.h"
#include "make/CommandLines.h"
#include "make/ToolEnvironment.h"
#include "platform/ToolRunner.h"
#include "support/TempDir.h"

namespace kobaru {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

class ToolInputs : public FixtureProjectTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_regular_file(settings.CompilerPath));
        SetToolEnvironment(settings.CompilerPath);
        Load(KOBARU_SAMPLE_DIR, "sample.prj");
    }

    std::string Run(const std::string& line) {
        std::vector<char> buffer(kCaptureBufferSize);
        RunTool(line, project.WorkDir, buffer.data(), kCaptureCapacity);
        return buffer.data();
    }
    std::string File(const std::string& name) const { return folder + "/" + name; }
    void Put(const std::string& name, const std::string& bytes) const {
        dir.write("my prj/" + name, bytes);
    }
};

// The make takes ".c", ".cc" and ".cpp" in any letter case for C sources,
// and so does the compiler: "new" is a name in C, a keyword in C++.
TEST_F(ToolInputs, EverySourceTheMakeTakesForCIsCompiledAsC) {
    for (const char* name : {"MAIN.C", "x.cc", "y.cpp", "z.CPP"}) {
        Put(name, "int twice(int new) { return new * 2; }\n");
        const std::string output = Run(CompilerCommandLine(settings, project, name));
        EXPECT_NE(output.find("SHC.exe: 0 errors, 0 warnings"), std::string::npos) << name << "\n"
                                                                                   << output;
        EXPECT_TRUE(fs::is_regular_file(File(fs::path(name).stem().string() + ".obj"))) << name;
    }
}

// Windows editors begin a UTF-8 file with a byte order mark; the first line
// of every kind of subcommand file still counts.
TEST_F(ToolInputs, SubcommandFilesWithAByteOrderMarkKeepTheirFirstLine) {
    const std::string mark = "\xEF\xBB\xBF";
    Put("c.sub", mark + "define NEEDED=1\n");
    Put("a.sub", mark + "define NEEDED=1\n");
    Put("needs_c.c", "#ifndef NEEDED\n#error the first line was lost\n#endif\nint needs;\n");
    Put("needs_a.src",
        "        .ifndef NEEDED\n        .error \"the first line was lost\"\n"
        "        .endif\n        nop\n");
    Put("sample.sub", mark + TempDir::read(File("sample.sub")));
    project.Options.CmpSubCmd = File("c.sub");
    project.Options.AsmSubCmd = File("a.sub");

    std::string output = Run(CompilerCommandLine(settings, project, "needs_c.c"));
    output += Run(AssemblerCommandLine(settings, project, "needs_a.src"));
    EXPECT_TRUE(fs::is_regular_file(File("needs_c.obj"))) << output;
    EXPECT_TRUE(fs::is_regular_file(File("needs_a.obj"))) << output;
    // The sample's own sources, and its linker subcommand file, whose first
    // line places the program at 8C010000.
    project.Options.CmpSubCmd.clear();
    project.Options.AsmSubCmd.clear();
    for (const char* source : {"main.c", "led.c"})
        output += Run(CompilerCommandLine(settings, project, source));
    output += Run(AssemblerCommandLine(settings, project, "start.src"));
    output += Run(LinkerCommandLine(settings, project));
    output += Run(ConverterCommandLine(settings, project));
    EXPECT_EQ(output.find(": warning:"), std::string::npos) << output;
    EXPECT_EQ(output.find(": error:"), std::string::npos) << output;
    const testing::SRecordImage image = testing::ReadSRecords(TempDir::read(File("sample.mot")));
    EXPECT_EQ(image.error, "");
    EXPECT_EQ(image.entry, 0x8C010000u);
}

}  // namespace
}  // namespace kobaru

// Our four tools run for real over the GNU cross tools, each started by the
// tool runner with the command line the make builds for it, in the project's
// folder, with the environment the make sets.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "FixtureProject.h"
#include "SRecords.h"
#include "common/CLibrary.h"
#include "common/ElfHeader.h"
#include "diag/DiagnosticParser.h"
#include "make/CommandLines.h"
#include "make/SourceKind.h"
#include "make/ToolEnvironment.h"
#include "platform/ToolRunner.h"
#include "project/ProjectFile.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"

namespace kobaru {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines the result pane would mark: with a place or without.
std::vector<std::string> DiagnosticLines(const std::string& output) {
    std::vector<std::string> found;
    for (const std::string& line : Lines(output))
        if (ParseDiagnosticLine(line).result != kNoDiagnostic) found.push_back(line);
    return found;
}

std::string ReadAll(const std::string& path) { return TempDir::read(path); }

// The 1-based number of the first line of a file holding `marker`.
int LineOf(const std::string& path, const std::string& marker) {
    const auto lines = Lines(ReadAll(path));
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(marker) != std::string::npos) return static_cast<int>(i) + 1;
    return -1;
}

// ELF e_type (1 relocatable, 2 executable) of a big-endian file.
int ElfTypeBigEndian(const std::string& path) {
    const std::string bytes = ReadAll(path);
    if (bytes.size() < 18) return -1;
    return static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
}

// The tools run one by one with the make's command lines.
class ToolFolderProject : public FixtureProjectTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_regular_file(settings.CompilerPath));
        SetToolEnvironment(settings.CompilerPath);
    }

    std::string Run(const std::string& line) {
        std::vector<char> buffer(kCaptureBufferSize);
        RunTool(line, project.WorkDir, buffer.data(), kCaptureCapacity);
        return buffer.data();
    }

    std::string Compile(const std::string& entry) {
        return Run(CompilerCommandLine(settings, project, entry));
    }
    std::string Assemble(const std::string& source) {
        return Run(AssemblerCommandLine(settings, project, source));
    }
    std::string Link() { return Run(LinkerCommandLine(settings, project)); }
    std::string Convert() { return Run(ConverterCommandLine(settings, project)); }

    // Every source in list order, as the make goes through them.
    std::string CompileAll() {
        std::string output;
        for (const std::string& entry : project.SrcFiles) {
            const SourceKind kind = SourceKindOf(entry);
            if (kind == SourceKind::CSource) {
                output += Compile(entry);
                if (project.Options.ObjType == "asmcode")
                    output += Assemble(AssemblerSourceFor(entry));
            } else if (kind == SourceKind::AssemblerSource) {
                output += Assemble(entry);
            }
        }
        return output;
    }

    std::string File(const std::string& name) const { return folder + "/" + name; }
};

class SampleProject : public ToolFolderProject {
protected:
    void SetUp() override {
        ToolFolderProject::SetUp();
        Load(KOBARU_SAMPLE_DIR, "sample.prj");
        EXPECT_TRUE(user.events.empty());
    }

    void ExpectImage() {
        for (const char* object : {"start.obj", "main.obj", "led.obj"}) {
            EXPECT_EQ(tools::ElfByteOrder(File(object)), tools::ByteOrder::Big) << object;
            EXPECT_EQ(ElfTypeBigEndian(File(object)), 1) << object;
        }
        EXPECT_EQ(ElfTypeBigEndian(File("sample.abs")), 2);
        EXPECT_NE(ReadAll(File("sample.map")).find("__B_start"), std::string::npos);

        const testing::SRecordImage image = testing::ReadSRecords(ReadAll(File("sample.mot")));
        EXPECT_EQ(image.error, "");
        EXPECT_TRUE(image.hasHeader);
        EXPECT_TRUE(image.hasTermination);
        EXPECT_GT(image.dataRecords, 0);
        // The entry is the start-up routine at the start of P.
        EXPECT_EQ(image.entry, 0x8C010000u);
        EXPECT_EQ(image.bytes.count(0x8C010000u), 1u);
        // D holds main.c's pattern = 1, big-endian, where the subcommand put it.
        std::string d;
        for (std::uint32_t a = 0x8C080000u; a < 0x8C080004u; ++a)
            d += image.bytes.count(a) ? static_cast<char>(image.bytes.at(a)) : '?';
        EXPECT_EQ(d, std::string("\0\0\0\1", 4));
        // C holds the delay table (20000, 40000, ...), after the program.
        std::string all;
        for (const auto& [address, byte] : image.bytes) all += static_cast<char>(byte);
        EXPECT_NE(all.find(std::string("\x00\x00\x4E\x20\x00\x00\x9C\x40", 8)), std::string::npos);
    }
};

TEST_F(SampleProject, MakesObjectsExecutableAndSRecordsWithoutADiagnostic) {
    ASSERT_EQ(project.SrcFiles, (std::vector<std::string>{"start.src", "main.c", "led.c"}));
    std::string output = CompileAll();
    output += Link();
    output += Convert();
    EXPECT_EQ(DiagnosticLines(output), std::vector<std::string>{}) << output;
    for (const char* summary : {"asmsh: 0 errors, 0 warnings", "SHC.exe: 0 errors, 0 warnings",
                                "lnk: 0 errors, 0 warnings", "cnvs: 0 errors, 0 warnings"})
        EXPECT_NE(output.find(summary), std::string::npos) << summary << "\n" << output;
    ExpectImage();
}

TEST_F(SampleProject, AsmcodeGoesThroughTheAssemblerSourceToTheSameImage) {
    project.Options.ObjType = "asmcode";
    project.Options.CmpOptim = 0;
    std::string output = CompileAll();
    output += Link();
    output += Convert();
    EXPECT_EQ(DiagnosticLines(output), std::vector<std::string>{}) << output;
    EXPECT_NE(ReadAll(File("main.src")).find("main:"), std::string::npos);
    ExpectImage();
}

// SH-2A is an assembler type only: no compiler the tools use serves it.
TEST_F(SampleProject, UnsupportedCpuGivesOneLineAndNoObject) {
    project.Options.CpuType = "sh2a";
    const std::string output = Compile("main.c");
    const auto marked = DiagnosticLines(output);
    ASSERT_EQ(marked.size(), 1u) << output;
    EXPECT_EQ(ParseDiagnosticLine(marked[0]).result, kDiagnosticWithoutPlace);
    EXPECT_NE(marked[0].find("CPU type \"sh2a\" is not supported"), std::string::npos) << marked[0];
    EXPECT_FALSE(fs::exists(File("main.obj")));
    // The assembler serves every SH type.
    EXPECT_EQ(DiagnosticLines(Assemble("start.src")), std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(File("start.obj")));
}

TEST_F(SampleProject, MissingInputsGiveOneLineEachAndNoOutput) {
    for (const std::string& output : {Compile("gone.c"), Assemble("gone.src"), Link(), Convert()}) {
        const auto marked = DiagnosticLines(output);
        EXPECT_GE(marked.size(), 1u) << output;
        for (const std::string& line : marked)
            EXPECT_EQ(ParseDiagnosticLine(line).result, kDiagnosticWithoutPlace) << line;
    }
    for (const char* made : {"gone.obj", "sample.abs", "sample.mot"})
        EXPECT_FALSE(fs::exists(File(made))) << made;
}

// With its GNU program missing, each tool says which and leaves no output,
// not even the one an earlier run made.
TEST_F(SampleProject, AMissingGnuProgramIsReportedAndNoOutputRemains) {
    CompileAll();
    Link();
    Convert();
    ASSERT_TRUE(fs::exists(File("sample.mot")));
    struct Case {
        const char* variable;
        std::function<std::string()> step;
        const char* output;
    } cases[] = {
        // Each step still finds its inputs: those of later steps go first.
        {"KOBARU_SH_OBJCOPY", [&] { return Convert(); }, "sample.mot"},
        {"KOBARU_SH_LD", [&] { return Link(); }, "sample.abs"},
        {"KOBARU_SH_CC", [&] { return Compile("main.c"); }, "main.obj"},
        {"KOBARU_SH_AS", [&] { return Assemble("start.src"); }, "start.obj"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(fs::exists(File(c.output))) << c.output;
        setenv(c.variable, "/nonexistent/gnu-tool", 1);
        const std::string output = c.step();
        unsetenv(c.variable);
        const auto marked = DiagnosticLines(output);
        ASSERT_EQ(marked.size(), 1u) << output;
        EXPECT_NE(marked[0].find(c.variable), std::string::npos) << marked[0];
        EXPECT_FALSE(fs::exists(File(c.output))) << c.output;
    }
}

class BrokenProject : public ToolFolderProject {};

TEST_F(BrokenProject, CompilerErrorIsMarkedAtItsLineAndTheLinkStops) {
    Load(std::string(KOBARU_E2E_FIXTURES) + "/broken", "broken.prj");
    const std::string compiled = CompileAll();
    const int errorLine = LineOf(File("bad.c"), "compiler error");
    ASSERT_GT(errorLine, 0);
    bool found = false;
    for (const std::string& line : DiagnosticLines(compiled)) {
        const ParsedDiagnostic parsed = ParseDiagnosticLine(line);
        if (parsed.HasPlace() && parsed.fileName == "bad.c" && parsed.result == errorLine &&
            line.find(": error: ") != std::string::npos)
            found = true;
    }
    EXPECT_TRUE(found) << compiled;
    EXPECT_FALSE(fs::exists(File("bad.obj")));
    EXPECT_TRUE(fs::exists(File("main.obj")));

    const auto linked = DiagnosticLines(Link());
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(ParseDiagnosticLine(linked[0]).result, kDiagnosticWithoutPlace);
    EXPECT_NE(linked[0].find("bad.obj"), std::string::npos);
    EXPECT_FALSE(fs::exists(File("broken.abs")));
    EXPECT_EQ(DiagnosticLines(Convert()).size(), 1u);
    EXPECT_FALSE(fs::exists(File("broken.mot")));
}

TEST_F(BrokenProject, UndefinedSymbolIsMarkedAtTheSourceLineThatUsesIt) {
    Load(std::string(KOBARU_E2E_FIXTURES) + "/broken", "undefined.prj");
    EXPECT_EQ(DiagnosticLines(CompileAll()), std::vector<std::string>{});
    const std::string linked = Link();
    const auto marked = DiagnosticLines(linked);
    ASSERT_EQ(marked.size(), 1u) << linked;
    const ParsedDiagnostic parsed = ParseDiagnosticLine(marked[0]);
    ASSERT_TRUE(parsed.HasPlace()) << marked[0];
    EXPECT_EQ(parsed.result, LineOf(File("main.c"), "undefined symbol"));
    // The linker names the file by the path the editor can open.
    EXPECT_TRUE(fs::equivalent(parsed.fileName, File("main.c"))) << parsed.fileName;
    EXPECT_NE(marked[0].find("missing_function"), std::string::npos);
    EXPECT_FALSE(fs::exists(File("undefined.abs")));
}

// A project naming the run-time library by its bare name: reading it finds
// the library in the tool folder's LIB, and the link then resolves memcpy.
TEST_F(ToolFolderProject, RuntimeLibraryIsFoundInLibAndResolvesBlockCopies) {
    Load(std::string(KOBARU_E2E_FIXTURES) + "/runtime", "runtime.prj");
    const std::string library =
        fs::path(KOBARU_TOOLCHAIN_BIN).parent_path().string() + "/LIB/shrt.lib";
    EXPECT_EQ(project.Options.LibFiles[0], library);
    EXPECT_EQ(user.Notices(), std::vector<std::string>{"指定ライブラリのフォルダを [ " + library +
                                                       " ] に置き換えました"});
    EXPECT_EQ(DiagnosticLines(CompileAll()), std::vector<std::string>{});
    const std::string linked = Link();
    EXPECT_EQ(DiagnosticLines(linked), std::vector<std::string>{}) << linked;
    EXPECT_EQ(ElfTypeBigEndian(File("runtime.abs")), 2);

    // Without it, the C library's memset serves where the full compiler
    // has its C library; elsewhere the calls stay unresolved.
    project.Options.LibFiles[0].clear();
    const auto compiler = tools::FindCCompiler();
    const bool cLibrary = compiler && !tools::CLibraryIncludeFolder(compiler->kind).empty();
    const auto marked = DiagnosticLines(Link());
    if (cLibrary) {
        EXPECT_EQ(marked, std::vector<std::string>{});
        EXPECT_TRUE(fs::exists(File("runtime.abs")));
        return;
    }
    ASSERT_FALSE(marked.empty());
    EXPECT_NE(marked[0].find("memset"), std::string::npos) << marked[0];
    EXPECT_FALSE(fs::exists(File("runtime.abs")));
}

// binutils brings Japanese messages ("警告: ..."); on a Japanese desktop a
// linker warning must stay a warning, and the link a success.
TEST_F(SampleProject, JapaneseDesktopStillGetsRecognisedLines) {
    std::ofstream(File("warn.sub"))
        << "start P,C/8C010000\nstart D,B,S/8C080000\nentry no_such_entry\n";
    project.Options.LnkSubCmd = "warn.sub";
    CompileAll();
    const char* lang = std::getenv("LANG");
    const std::string savedLang = lang ? lang : "";
    // gettext ignores LANGUAGE under the plain C locale.
    setenv("LANG", "C.UTF-8", 1);
    setenv("LANGUAGE", "ja", 1);
    const std::string linked = Link();
    unsetenv("LANGUAGE");
    if (lang) {
        setenv("LANG", savedLang.c_str(), 1);
    } else {
        unsetenv("LANG");
    }
    const auto marked = DiagnosticLines(linked);
    ASSERT_EQ(marked.size(), 1u) << linked;
    EXPECT_EQ(marked[0].rfind("** lnk: warning: cannot find entry symbol no_such_entry", 0), 0u)
        << marked[0];
    EXPECT_NE(linked.find("lnk: 0 errors, 1 warning"), std::string::npos) << linked;
    EXPECT_EQ(ElfTypeBigEndian(File("sample.abs")), 2);
}

}  // namespace
}  // namespace kobaru

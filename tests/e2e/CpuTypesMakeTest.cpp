// Every CPU type of the make options dialog in both byte orders, made by the
// make sequence over the real tools: C code that needs the compiler's helpers
// links with the matching libgcc, the objects say their type and byte order,
// SH-1/SH-2 code stays within those CPUs, and mixes are refused before linking.
#include <filesystem>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "FullCompiler.h"
#include "MakeFixture.h"
#include "SRecords.h"
#include "SizeTool.h"
#include "common/ChildProcess.h"
#include "common/ElfHeader.h"
#include "diag/DiagnosticParser.h"
#include "platform/ToolRunner.h"
#include "support/ScopedVariable.h"
#include "support/TempDir.h"

namespace kobaru {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

const std::string kHelpers = std::string(KOBARU_E2E_FIXTURES) + "/helpers";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The output of a GNU program from binutils-sh-elf.
std::string RunGnu(const std::string& program, const std::vector<std::string>& args) {
    const auto path = tools::FindProgram(program);
    if (!path) {
        ADD_FAILURE() << program << " is not installed";
        return "";
    }
    const tools::ChildResult result = tools::RunChild(*path, args);
    EXPECT_TRUE(result.Succeeded()) << program << ": " << result.output;
    return result.output;
}

// The mnemonics of an object's code. The disassembler is given the richest
// machine, so an instruction the object's own type lacks is still named.
std::set<std::string> Mnemonics(const std::string& object) {
    std::set<std::string> found;
    for (const std::string& line : Lines(RunGnu("sh-elf-objdump", {"-d", "-m", "sh4", object}))) {
        // "   4:	2f 86       	mov.l	r8,@-r15"
        const std::size_t code = line.find('\t');
        if (code == std::string::npos || line.find(':') > code) continue;
        const std::size_t mnemonic = line.find('\t', code + 1);
        if (mnemonic == std::string::npos) continue;
        found.insert(line.substr(mnemonic + 1, line.find('\t', mnemonic + 1) - mnemonic - 1));
    }
    return found;
}

// 4000000000 (udividend in arith.c) as it lies in memory in a byte order.
std::string LoadedWord(tools::ByteOrder order) {
    const std::string big("\xEE\x6B\x28\x00", 4);
    return order == tools::ByteOrder::Big ? big : std::string(big.rbegin(), big.rend());
}

std::string ImageBytes(const testing::SRecordImage& image) {
    std::string all;
    for (const auto& [address, byte] : image.bytes) all += static_cast<char>(byte);
    return all;
}

struct CpuCase {
    const char* cpu;
    tools::ByteOrder order;
    std::uint32_t elfFlag;                // what the assembler writes for the type
    std::vector<const char*> notAllowed;  // mnemonics the CPU lacks
};

// SH-3 and later: dynamic shifts, prefetch, TLB load. SH-2: 32-bit multiply,
// decrement-and-test, delayed conditional and far branches.
const std::vector<const char*> kSh3Only{"shad", "shld", "pref", "ldtlb"};
const std::vector<const char*> kNoSh2{"shad",    "shld",    "pref", "ldtlb", "mul.l",
                                      "dmuls.l", "dmulu.l", "dt",   "bf/s",  "bt/s",
                                      "braf",    "bsrf",    "mac.l"};

void PrintTo(const CpuCase& c, std::ostream* out) {
    *out << c.cpu << (c.order == tools::ByteOrder::Big ? " big-endian" : " little-endian");
}

std::string CaseName(const ::testing::TestParamInfo<CpuCase>& info) {
    return std::string(info.param.cpu) +
           (info.param.order == tools::ByteOrder::Big ? "_big" : "_little");
}

class EveryCpuType : public MakeThroughToolFolder, public ::testing::WithParamInterface<CpuCase> {
protected:
    void SetUp() override { KOBARU_NEED_FULL_COMPILER(); }
};

TEST_P(EveryCpuType, HelpersLinkFromTheMatchingLibgccIntoASoundImage) {
    const CpuCase& c = GetParam();
    LoadAsAtStart(kHelpers, "helpers.prj");
    project.Options.CpuType = c.cpu;
    if (c.order == tools::ByteOrder::Little) {
        project.Options.CmpSubCmd = "little.sub";
        project.Options.AsmSubCmd = "little.sub";
    }
    Make();
    EXPECT_TRUE(pane.underlined.empty()) << pane.Text();
    // The program's size in the status bar is what sh-elf-size reports.
    ASSERT_FALSE(status.summary.empty());
    EXPECT_TRUE(
        status.summary.back().ends_with(" 秒　" + testing::SizeToolText(File("helpers.abs"), "　")))
        << status.summary.back();

    for (const char* object : {"start.obj", "arith.obj"}) {
        const auto target = tools::ReadElfTarget(File(object));
        ASSERT_TRUE(target.has_value()) << object;
        EXPECT_EQ(target->order, c.order) << object;
        EXPECT_EQ(target->machine, tools::kElfMachineSuperH) << object;
        EXPECT_EQ(target->flags & 0x1f, c.elfFlag) << object;
    }
    ASSERT_EQ(tools::ElfByteOrder(File("helpers.abs")), c.order);

    // The division, remainder and shift helpers came from libgcc, and the
    // program names them with the leading "_" of every C name.
    const std::string map = TempDir::read(File("helpers.map"));
    EXPECT_NE(map.find("libgcc.a("), std::string::npos) << map;
    EXPECT_NE(RunGnu("sh-elf-nm", {File("arith.obj")}).find(" T _main"), std::string::npos);

    const testing::SRecordImage image = testing::ReadSRecords(TempDir::read(File("helpers.mot")));
    EXPECT_EQ(image.error, "");
    EXPECT_TRUE(image.hasHeader && image.hasTermination);
    EXPECT_EQ(image.entry, 0x1000u);  // _start at the start of P
    EXPECT_EQ(image.bytes.count(0x1000u), 1u);
    const std::string bytes = ImageBytes(image);
    EXPECT_NE(bytes.find(LoadedWord(c.order)), std::string::npos);

    const std::set<std::string> mnemonics = Mnemonics(File("arith.obj"));
    ASSERT_FALSE(mnemonics.empty());
    for (const char* lacking : c.notAllowed) EXPECT_EQ(mnemonics.count(lacking), 0u) << lacking;
    if (std::string(c.cpu) == "sh1" || std::string(c.cpu) == "sh2") {
        for (const std::string& m : mnemonics) EXPECT_NE(m[0], 'f') << "floating-point " << m;
    }
}

constexpr auto kBig = tools::ByteOrder::Big;
constexpr auto kLittle = tools::ByteOrder::Little;

INSTANTIATE_TEST_SUITE_P(
    Dialog, EveryCpuType,
    ::testing::Values(CpuCase{"sh1", kBig, 0x01, kNoSh2}, CpuCase{"sh1", kLittle, 0x01, kNoSh2},
                      CpuCase{"sh2", kBig, 0x02, kSh3Only}, CpuCase{"sh2", kLittle, 0x02, kSh3Only},
                      CpuCase{"sh2e", kBig, 0x0b, kSh3Only},
                      CpuCase{"sh2e", kLittle, 0x0b, kSh3Only}, CpuCase{"sh3", kBig, 0x03, {}},
                      CpuCase{"sh3", kLittle, 0x03, {}}, CpuCase{"sh3e", kBig, 0x08, {}},
                      CpuCase{"sh3e", kLittle, 0x08, {}}, CpuCase{"sh4", kBig, 0x09, {}},
                      CpuCase{"sh4", kLittle, 0x09, {}}),
    CaseName);

class FullCompilerMake : public MakeThroughToolFolder {
protected:
    void SetUp() override { KOBARU_NEED_FULL_COMPILER(); }
};

// The sample's second project: a big-endian SH-2 program that divides.
TEST_F(FullCompilerMake, Sh2SampleMakesCleanly) {
    LoadAsAtStart(KOBARU_SAMPLE_DIR, "sample_sh2.prj");
    ASSERT_EQ(project.Options.CpuType, "sh2");
    Make();
    EXPECT_TRUE(pane.underlined.empty()) << pane.Text();
    for (const char* object : {"start.obj", "average.obj"}) {
        const auto target = tools::ReadElfTarget(File(object));
        ASSERT_TRUE(target.has_value()) << object;
        EXPECT_EQ(target->order, tools::ByteOrder::Big);
        EXPECT_EQ(target->flags & 0x1f, 0x02u) << object;
    }
    EXPECT_NE(TempDir::read(File("sample_sh2.map")).find("libgcc.a("), std::string::npos);
    const testing::SRecordImage image =
        testing::ReadSRecords(TempDir::read(File("sample_sh2.mot")));
    EXPECT_EQ(image.error, "");
    EXPECT_EQ(image.entry, 0x00400000u);
    // D holds full_scale = 1023 where the subcommand file put it.
    const std::string all = ImageBytes(image);
    EXPECT_NE(all.find(std::string("\x00\x00\x03\xFF", 4)), std::string::npos);
}

// LIB/shrt.lib holds SH-1 code, so it links into a program for any type.
TEST_F(FullCompilerMake, RuntimeLibraryLinksIntoAnSh2Program) {
    LoadAsAtStart(std::string(KOBARU_E2E_FIXTURES) + "/runtime", "runtime.prj");
    project.Options.CpuType = "sh2";
    const std::string header = RunGnu("sh-elf-readelf", {"-h", project.Options.LibFiles[0]});
    EXPECT_NE(header.find("Flags:                             0x1, sh1"), std::string::npos)
        << header;
    Make();
    EXPECT_TRUE(pane.underlined.empty()) << pane.Text();
    EXPECT_EQ(tools::ElfByteOrder(File("runtime.abs")), tools::ByteOrder::Big);
}

// Mixes, refused by lnk with one marked line and no image; the compiler the
// tool folder has is enough for these.
class RefusedMix : public MakeThroughToolFolder {};

TEST_F(RefusedMix, ObjectsOfBothByteOrders) {
    LoadAsAtStart(kHelpers, "helpers.prj");
    project.Options.AsmSubCmd = "little.sub";  // start.obj little-endian, arith.obj big-endian
    Make();
    // The link's one line is marked first; the converter then misses its input.
    ASSERT_EQ(pane.underlined.size(), 2u) << pane.Text();
    const std::string line = pane.LineText(*pane.underlined.begin());
    EXPECT_EQ(
        line,
        "** lnk: error: cannot link little-endian \"start.obj\" with big-endian \"arith.obj\"");
    EXPECT_EQ(ParseDiagnosticLine(line).result, kDiagnosticWithoutPlace);
    EXPECT_EQ(
        pane.LineText(*pane.underlined.rbegin()).rfind("** cnvs: error: cannot open input file", 0),
        0u);
    EXPECT_FALSE(fs::exists(File("helpers.abs")));
    EXPECT_FALSE(fs::exists(File("helpers.mot")));
}

TEST_F(RefusedMix, CpuTypesNeitherOfWhichRunsTheOther) {
    LoadAsAtStart(kHelpers, "helpers.prj");
    project.Options.CpuType = "sh4";
    Make();
    ASSERT_TRUE(fs::exists(File("arith.obj"))) << pane.Text();
    // The start-up routine made again for an SH-2 with DSP: SH-4 has no DSP.
    std::vector<char> buffer(kCaptureBufferSize);
    RunTool(std::string(KOBARU_TOOLCHAIN_BIN) + "/asmsh start.src -cpu=sh2dsp", folder,
            buffer.data(), kCaptureCapacity);
    ASSERT_EQ(tools::ReadElfTarget(File("start.obj"))->flags & 0x1f, 0x04u) << buffer.data();
    RunTool(std::string(KOBARU_TOOLCHAIN_BIN) + "/lnk start arith -output=helpers", folder,
            buffer.data(), kCaptureCapacity);
    const std::string output = buffer.data();
    EXPECT_NE(
        output.find("** lnk: error: cannot link \"start.obj\" (sh2dsp) with \"arith.obj\" (sh4): "
                    "neither CPU type runs the other's code\n"),
        std::string::npos)
        << output;
    EXPECT_NE(output.find("lnk: 1 error"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(File("helpers.abs")));
}

// Debian's SH-4 compiler, where it is named instead of the full one: its code
// uses the same "_" names, and its only libgcc (little-endian) is linked with
// names prefixed to match.
class DebianCompilerMake : public MakeThroughToolFolder {
protected:
    testing::ScopedVariable compiler{"KOBARU_SH_CC", "sh4-linux-gnu-gcc"};
};

TEST_F(DebianCompilerMake, SampleMakesWithPrefixedNames) {
    LoadAsAtStart(KOBARU_SAMPLE_DIR, "sample.prj");
    Make();
    EXPECT_TRUE(pane.underlined.empty()) << pane.Text();
    EXPECT_NE(RunGnu("sh-elf-nm", {File("main.obj")}).find(" T _main"), std::string::npos);
    EXPECT_EQ(testing::ReadSRecords(TempDir::read(File("sample.mot"))).error, "");
}

TEST_F(DebianCompilerMake, HelpersLinkLittleEndian) {
    LoadAsAtStart(kHelpers, "helpers.prj");
    project.Options.CmpSubCmd = "little.sub";
    project.Options.AsmSubCmd = "little.sub";
    Make();
    EXPECT_TRUE(pane.underlined.empty()) << pane.Text();
    EXPECT_EQ(tools::ElfByteOrder(File("helpers.abs")), tools::ByteOrder::Little);
    // The linker names symbols without the target's leading "_".
    EXPECT_NE(TempDir::read(File("helpers.map")).find("__sdivsi3_i4i"), std::string::npos);
}

TEST_F(DebianCompilerMake, HelpersBigEndianNameTheMissingHelper) {
    LoadAsAtStart(kHelpers, "helpers.prj");
    Make();
    ASSERT_FALSE(pane.underlined.empty()) << pane.Text();
    EXPECT_NE(pane.Text().find("undefined reference to `__sdivsi3_i4i'"), std::string::npos)
        << pane.Text();
    EXPECT_FALSE(fs::exists(File("helpers.abs")));
}

TEST_F(DebianCompilerMake, Sh2IsRefusedNamingTheScriptThatBuildsTheFullCompiler) {
    LoadAsAtStart(kHelpers, "helpers.prj");
    project.Options.CpuType = "sh2";
    Make();
    ASSERT_FALSE(pane.underlined.empty()) << pane.Text();
    const std::string first = pane.LineText(*pane.underlined.begin());
    EXPECT_NE(first.find("SHC.exe: error: CPU type \"sh2\" is not supported"), std::string::npos)
        << first;
    EXPECT_NE(first.find("scripts/build-sh-gcc.sh"), std::string::npos) << first;
    EXPECT_FALSE(fs::exists(File("arith.obj")));
}

}  // namespace
}  // namespace kobaru

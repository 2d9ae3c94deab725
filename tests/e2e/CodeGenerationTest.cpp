// The full compiler's code, run: small programs with known results (a call's
// result tested against zero, loops over a string, a switch, 64-bit
// division) built for every CPU type in both byte orders at every
// optimisation level the make offers and a few more, then run under
// qemu-user's SuperH emulator. A compiler that links everything and still
// makes wrong code fails here.
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FullCompiler.h"
#include "common/CCompiler.h"
#include "common/ChildProcess.h"
#include "support/TempDir.h"

namespace kobaru {
namespace {

using testing::TempDir;

const std::string kCodegen = std::string(KOBARU_E2E_FIXTURES) + "/codegen";

struct Target {
    const char* cpu;
    bool little;
};

const Target kTargets[] = {
    {"-m1", false}, {"-m1", true}, {"-m2", false},  {"-m2", true},  {"-m2e", false}, {"-m2e", true},
    {"-m3", false}, {"-m3", true}, {"-m3e", false}, {"-m3e", true}, {"-m4", false},  {"-m4", true},
};
const char* const kLevels[] = {"-O0", "-O1", "-O2", "-Os"};

std::string Name(const Target& target, const char* level) {
    return std::string(target.cpu + 1) + (target.little ? "-little" : "-big") + level;
}

// The compiler's own error text, or "" when it succeeded.
std::string Failure(const std::string& program, const std::vector<std::string>& args) {
    const tools::ChildResult result =
        tools::RunChild(program, args, tools::CompilerRunEnvironment(program));
    if (result.Succeeded()) return "";
    return program + " failed: " + result.output;
}

// Builds the program from `sources` (files of the fixture folder) for each
// target at every level, runs it and expects the exit status 0, which
// every program gives when all of its checks hold.
void ExpectProgramPasses(const std::vector<Target>& targets,
                         const std::vector<std::string>& sources) {
    const auto gcc = tools::FindCCompiler();
    ASSERT_TRUE(gcc);
    const auto qemuBig = tools::FindProgram("qemu-sh4eb");
    const auto qemuLittle = tools::FindProgram("qemu-sh4");
    ASSERT_TRUE(qemuBig && qemuLittle) << "qemu-user (qemu-sh4, qemu-sh4eb) is not installed";

    TempDir dir;
    for (const Target& target : targets) {
        for (const char* level : kLevels) {
            const std::string name = Name(target, level);
            SCOPED_TRACE(name);
            const std::string program = dir.file(name + ".elf");
            std::vector<std::string> args = {target.cpu,
                                             target.little ? "-ml" : "-mb",
                                             level,
                                             "-ffreestanding",
                                             "-nostdlib",
                                             "-T",
                                             kCodegen + "/user.ld",
                                             "-Wl,-z,max-page-size=0x1000",
                                             "-o",
                                             program,
                                             kCodegen + "/start.s"};
            for (const std::string& source : sources) args.push_back(kCodegen + "/" + source);
            args.push_back("-lgcc");
            ASSERT_EQ(Failure(gcc->path, args), "");
            const tools::ChildResult ran =
                tools::RunChild(target.little ? *qemuLittle : *qemuBig, {program});
            ASSERT_TRUE(ran.started);
            EXPECT_EQ(ran.signal, 0) << ran.output;
            // Otherwise the number of the first check that failed.
            EXPECT_EQ(ran.exitStatus, 0) << ran.output;
        }
    }
}

TEST(CodeGenerationTest, CallResultsStringsAndSwitchesGiveTheirResultsEverywhere) {
    KOBARU_NEED_FULL_COMPILER();
    ExpectProgramPasses(std::vector<Target>(std::begin(kTargets), std::end(kTargets)),
                        {"callees.s", "call_result.c", "checks.c"});
}

// Through libgcc's __udivdi3, which on SH-1 and SH-2 tests the divisor's
// normalisation shift against zero right after a call to a shift helper.
TEST(CodeGenerationTest, SixtyFourBitDivisionIsRightEverywhere) {
    KOBARU_NEED_FULL_COMPILER();
    ExpectProgramPasses(std::vector<Target>(std::begin(kTargets), std::end(kTargets)),
                        {"division64.c"});
}

// The lines of the function f in an assembly listing.
std::vector<std::string> FunctionLines(const std::string& listing) {
    std::vector<std::string> lines;
    bool inside = false;
    std::size_t at = 0;
    while (at < listing.size()) {
        std::size_t end = listing.find('\n', at);
        if (end == std::string::npos) end = listing.size();
        const std::string line = listing.substr(at, end - at);
        at = end + 1;
        if (line == "_f:")
            inside = true;
        else if (inside && line.rfind("\t.size", 0) == 0)
            break;
        else if (inside)
            lines.push_back(line);
    }
    return lines;
}

bool Starts(const std::string& line, const char* mnemonic) {
    return line.rfind(std::string("\t") + mnemonic, 0) == 0;
}

// The instructions between the call of g and the branch on its result must
// set the T bit from the result: a tst or a compare.
TEST(CodeGenerationTest, CallResultIsTestedBeforeTheBranchOnIt) {
    KOBARU_NEED_FULL_COMPILER();
    const auto gcc = tools::FindCCompiler();
    ASSERT_TRUE(gcc);
    TempDir dir;
    for (const Target& target : kTargets) {
        for (const char* level : {"-O1", "-O2", "-Os"}) {
            SCOPED_TRACE(Name(target, level));
            const std::string listing = dir.file("f.s");
            ASSERT_EQ(Failure(gcc->path, {target.cpu, target.little ? "-ml" : "-mb", level, "-S",
                                          "-o", listing, kCodegen + "/call_result.c"}),
                      "");
            const std::string text = TempDir::read(listing);
            const std::vector<std::string> lines = FunctionLines(text);
            ASSERT_FALSE(lines.empty()) << text;
            bool called = false, tested = false, branched = false;
            for (const std::string& line : lines) {
                if (!called) {
                    called = Starts(line, "jsr") || Starts(line, "bsr");
                    continue;
                }
                if (Starts(line, "tst") || Starts(line, "cmp/")) tested = true;
                if (Starts(line, "bt") || Starts(line, "bf")) {
                    branched = true;
                    break;
                }
            }
            ASSERT_TRUE(called && branched) << text;
            EXPECT_TRUE(tested) << text;
        }
    }
}

}  // namespace
}  // namespace kobaru

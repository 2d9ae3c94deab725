// The CPU type table: names, machine flags, which type runs which code, and
// the libgcc a program's type gets.
#include "common/CpuTypes.h"

#include <gtest/gtest.h>

namespace kobaru::tools {
namespace {

TEST(CpuTypesTest, CpuOptionNamesIgnoreCaseAndObjectOnlyTypesAreNotOffered) {
    ASSERT_NE(FindCpuType("SH2E"), nullptr);
    EXPECT_STREQ(FindCpuType("SH2E")->name, "sh2e");
    EXPECT_STREQ(FindCpuType("sh1")->isa, "sh");
    EXPECT_STREQ(FindCpuType("sh2dsp")->isa, "sh-dsp");
    for (const char* refused : {"", "sh", "sh5", "sh4-nofpu", "sh3-nommu", "m2"})
        EXPECT_EQ(FindCpuType(refused), nullptr) << refused;
}

TEST(CpuTypesTest, MachineFlagsNameTheTypeTheAssemblerWasToldAndIgnoreOtherBits) {
    // The values the GNU assembler writes for each --isa.
    const struct {
        std::uint32_t flags;
        const char* name;
    } cases[] = {
        {0x01, "sh1"},    {0x02, "sh2"},    {0x0b, "sh2e"},      {0x03, "sh3"},
        {0x08, "sh3e"},   {0x09, "sh4"},    {0x0c, "sh4a"},      {0x0d, "sh2a"},
        {0x04, "sh2dsp"}, {0x05, "sh3dsp"}, {0x10, "sh4-nofpu"}, {0x14, "sh3-nommu"},
        {0x102, "sh2"},  // bits above the machine field
    };
    for (const auto& c : cases) {
        const CpuType* type = CpuTypeOfElfFlags(c.flags);
        ASSERT_NE(type, nullptr) << c.flags;
        EXPECT_STREQ(type->name, c.name) << c.flags;
    }
    for (std::uint32_t unknown : {0x00u, 0x07u, 0x16u, 0x1fu})
        EXPECT_EQ(CpuTypeOfElfFlags(unknown), nullptr) << unknown;
}

TEST(CpuTypesTest, WhichTypeRunsWhichCode) {
    const struct {
        const char* cpu;
        const char* code;
        bool runs;
    } cases[] = {
        {"sh2", "sh1", true},     {"sh1", "sh2", false},     {"sh4", "sh1", true},
        {"sh4", "sh3e", true},    {"sh3e", "sh2e", true},    {"sh3e", "sh3", true},
        {"sh2e", "sh3", false},   {"sh3", "sh2e", false},    {"sh3", "sh4", false},
        {"sh2a", "sh2e", true},   {"sh2a", "sh3", false},    {"sh4a", "sh4", true},
        {"sh2dsp", "sh2", true},  {"sh2dsp", "sh2e", false}, {"sh3dsp", "sh2dsp", true},
        {"sh4", "sh2dsp", false}, {"sh2", "sh2", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunsCodeOf(*FindCpuType(c.cpu), *FindCpuType(c.code)), c.runs)
            << c.cpu << " runs " << c.code;
}

TEST(CpuTypesTest, LibraryIsTheRichestCompilerTypeTheProgramRuns) {
    const struct {
        std::uint32_t programFlags;
        const char* library;
    } cases[] = {
        {0x0c, "sh4"},   // SH-4A runs SH-4 code
        {0x0d, "sh2e"},  // SH-2A: the FPU of SH-2E, no SH-3 instructions
        {0x10, "sh3"},   // SH-4 without FPU: no floating-point helpers
        {0x14, "sh2"},   // SH-3 without MMU lacks ldtlb, so not SH-3 code
        {0x05, "sh3"},   // SH-3 with DSP
        {0x01, "sh1"},  {0x02, "sh2"}, {0x0b, "sh2e"}, {0x03, "sh3"}, {0x08, "sh3e"}, {0x09, "sh4"},
    };
    for (const auto& c : cases) {
        const CpuType* library = LibraryCpuFor(*CpuTypeOfElfFlags(c.programFlags));
        ASSERT_NE(library, nullptr) << c.programFlags;
        EXPECT_STREQ(library->name, c.library) << c.programFlags;
        EXPECT_NE(library->compilerOption, nullptr);
    }
}

TEST(CpuTypesTest, CompilerListNamesTheDialogsSixTypes) {
    EXPECT_EQ(CompilerCpuList(), "sh1, sh2, sh2e, sh3, sh3e or sh4");
}

}  // namespace
}  // namespace kobaru::tools

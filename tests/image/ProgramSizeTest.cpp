// A linked program's ROM and RAM, read from its file: the fixtures of
// fixtures/program.s, whose .text, .rodata, .data and .bss sizes the
// assembler source sets (sh-elf-size -A lists the same), and a .comment that
// takes no memory.
#include "image/ProgramSize.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

using namespace kobaru;
using kobaru::testing::TempDir;

namespace {

constexpr std::uint64_t kText = 36, kRodata = 20, kData = 12, kBss = 24;

std::string Fixture(const char* name) { return std::string(KOBARU_ELF_FIXTURES) + "/" + name; }

TEST(ProgramSize, CodeAndConstantsAreRomDataAndBssAreRam) {
    for (const char* file : {"program-big.abs", "program-little.abs"}) {
        SCOPED_TRACE(file);
        const std::optional<ProgramSize> size = ReadProgramSize(Fixture(file));
        ASSERT_TRUE(size);
        EXPECT_EQ(size->rom, kText + kRodata);
        EXPECT_EQ(size->ram, kData + kBss);
    }
}

TEST(ProgramSize, NoSizeWithoutAReadableProgram) {
    TempDir dir;
    const std::string program = TempDir::read(Fixture("program-big.abs"));
    EXPECT_FALSE(ReadProgramSize(dir.file("missing.abs")));
    EXPECT_FALSE(ReadProgramSize(dir.str()));  // a folder
    EXPECT_FALSE(ReadProgramSize(dir.write("text.abs", "made by lnk\n")));
    EXPECT_FALSE(ReadProgramSize(dir.write("cut.abs", program.substr(0, program.size() / 2))));
}

TEST(ProgramSize, SectionsSumByTheirFlagsAlone) {
    ElfImage image;
    const std::uint32_t alloc = kElfSectionAlloc, write = kElfSectionWrite;
    image.sections = {
        {"", 0, 0, 0, 0},
        {"P", 1, alloc | kElfSectionExecute, 0, 0xFFFFFFFF},
        {"C", 1, alloc, 0, 0xFFFFFFFF},
        {"D", 1, alloc | write, 0, 3},
        {"B", kElfSectionNoBits, alloc | write, 0, 5},
        {".stack", 1, alloc | write, 0, 7},
        {".debug_info", 1, 0, 0, 1000},
        {".symtab", 2, 0, 0, 1000},
    };
    // Past 32 bits the sums do not wrap.
    EXPECT_EQ(ProgramSizeOf(image), (ProgramSize{0x1FFFFFFFEull, 15}));
}

TEST(ProgramSize, Text) {
    EXPECT_EQ(ProgramSizeText({56, 36}), "ROM 56 バイト\u3000RAM 36 バイト");
    EXPECT_EQ(ProgramSizeText({1234567, 0}), "ROM 1234567 バイト\u3000RAM 0 バイト");
}

}  // namespace

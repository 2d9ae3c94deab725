// Which programs the simulator's mirrored memory can hold: sections side by
// side in its 29 address bits fit, wherever their addresses lie; sections
// that fall on the same memory are refused, naming both.
#include <gtest/gtest.h>

#include "run/SimulatorMemory.h"

namespace kobaru {
namespace {

ElfSection Alloc(const char* name, std::uint32_t address, std::uint32_t size) {
    return ElfSection{name, 1, kElfSectionAlloc, address, size};
}

struct MemoryCase {
    // Becomes the test's name through the lambda at the end of the suite, so it must be unique and
    // hold only letters, digits and underscores.
    const char* what;
    std::vector<ElfSection> sections;
    // "" when the program fits; else a text the refusal holds.
    const char* refusal;
};

class SimulatorMemoryCases : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(SimulatorMemoryCases, FitOrRefuse) {
    ElfImage image;
    image.sections = GetParam().sections;
    const std::optional<std::string> line = SectionsMeetInSimulatorMemory(image);
    if (*GetParam().refusal == '\0') {
        // The message is evaluated only when the check fails, that is when line holds a text, so
        // an empty optional is never dereferenced.
        EXPECT_FALSE(line) << *line;
    } else {
        // Must be an ASSERT: it leaves the test before the next line dereferences an empty
        // optional.
        ASSERT_TRUE(line);
        EXPECT_NE(line->find(GetParam().refusal), std::string::npos) << *line;
    }
}

// Addresses meet by their low 29 bits: 20008000 falls on 00008000, inside P's 00001000-00010FFF,
// though C lies between the two by full address. FFFF8000 with size 8000 ends exactly at the top,
// 20000000, and does not wrap, while 1FFFFFF0 with size 20 runs 10 bytes (hex) past it and covers
// 0-F, where P's 8-B lies. The texts expect unmasked addresses with an inclusive end. The last
// case is one byte over 512 MiB.
INSTANTIATE_TEST_SUITE_P(
    Programs, SimulatorMemoryCases,
    ::testing::Values(
        MemoryCase{"sh4_board_p2_flash_p1_ram",
                   {Alloc("P", 0xAC010000, 0x4000), Alloc("B", 0x8C080000, 0x100)},
                   ""},
        MemoryCase{"sh2_rom_and_on_chip_ram",
                   {Alloc("P", 0x00001000, 0x8000), Alloc("S", 0xFFFF8000, 0x8000)},
                   ""},
        MemoryCase{"sections_touching_end_to_start",
                   {Alloc("P", 0x8C010000, 0x10), Alloc("C", 0x0C010010, 0x10)},
                   ""},
        MemoryCase{
            "p1_and_its_physical_address",
            {Alloc("P", 0x8C010000, 0x1000), Alloc("D", 0x0C010800, 0x10)},
            "** セクション P (8C010000-8C010FFF) と D (0C010800-0C01080F) はシミュレータの同じ"
            "メモリに重なる"},
        MemoryCase{"a_section_running_past_the_memory_wraps_to_its_start",
                   {Alloc("S", 0x1FFFFFF0, 0x20), Alloc("P", 0x00000008, 0x4)},
                   "S (1FFFFFF0-2000000F) と P (00000008-0000000B)"},
        MemoryCase{
            "a_mirrored_section_inside_a_long_one",
            {Alloc("P", 0x1000, 0x10000), Alloc("C", 0x20000, 0x10), Alloc("D", 0x20008000, 0x10)},
            "P (00001000-00010FFF) と D (20008000-2000800F)"},
        MemoryCase{"sections_that_are_not_loaded_or_empty_take_no_memory",
                   {Alloc("P", 0x1000, 0x100), ElfSection{".debug_info", 1, 0, 0x1000, 0x100},
                    Alloc("B", 0x20001000, 0)},
                   ""},
        MemoryCase{"a_section_larger_than_the_memory",
                   {Alloc("B", 0x0, 0x20000001)},
                   "はシミュレータのメモリ (512 MiB) より大きい"}),
    [](const ::testing::TestParamInfo<MemoryCase>& memoryCase) { return memoryCase.param.what; });

}  // namespace
}  // namespace kobaru

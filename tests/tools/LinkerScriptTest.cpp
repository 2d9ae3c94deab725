/*
 * Covers two steps of placing sections: ParseStartValue reads a value such as "P,C/8C010000" into
 * section names and an address, and LinkerScriptText turns a list of such groups into a linker
 * script. The script is searched for fragments rather than compared as a whole, so the spacing
 * inside a fragment matters while the text around it may change. The layout used by default is
 * checked as data only.
 */
#include "common/LinkerScript.h"

#include <gtest/gtest.h>

namespace kobaru::tools {
namespace {

// In a refused row, sections and address are fillers that are not compared.
struct StartCase {
    const char* value;
    bool valid;
    std::vector<std::string> sections;
    std::uint64_t address;
};

class StartValueTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartValueTest, ParsesSectionsAndAddress) {
    const StartCase& c = GetParam();
    std::string error;
    const auto group = ParseStartValue(c.value, error);
    // A value refused by mistake prints the parser's reason here, and the test ends before the
    // branches below.
    ASSERT_EQ(group.has_value(), c.valid) << error;
    if (group) {
        EXPECT_EQ(group->sections, c.sections);
        EXPECT_EQ(group->address, c.address);
    } else {
        // A refusal has to give a reason, but its wording is left open.
        EXPECT_FALSE(error.empty());
    }
}

// The address is hexadecimal with or without 0x, in either case, and 0 is valid. Spaces around a
// name are dropped, so "D, B ,S" gives D, B and S. The limit is tested on both sides: ffffffff
// passes, 100000000, one more, does not.
INSTANTIATE_TEST_SUITE_P(
    Values, StartValueTest,
    ::testing::Values(StartCase{"P,C/8C010000", true, {"P", "C"}, 0x8C010000},
                      StartCase{"D, B ,S/0x00001000", true, {"D", "B", "S"}, 0x1000},
                      StartCase{"VECT/0", true, {"VECT"}, 0},
                      StartCase{"P,C/ffffffff", true, {"P", "C"}, 0xFFFFFFFF},
                      StartCase{"P,C", false, {}, 0},          // no address
                      StartCase{"P,C/", false, {}, 0},         // empty address
                      StartCase{"P/8C01000G", false, {}, 0},   // not hexadecimal
                      StartCase{"P/100000000", false, {}, 0},  // beyond 32 bits
                      StartCase{"/1000", false, {}, 0},        // no section
                      StartCase{"P;rm/1000", false, {}, 0}));  // not a section name

TEST(LinkerScriptTest, PlacesEachGroupAtItsAddressInOrder) {
    const std::string script =
        LinkerScriptText({{{"P", "C"}, 0x8C010000}, {{"D", "B", "S"}, 0x8C080000}});
    // The first section of a group carries the address, the others follow it.
    const std::size_t p = script.find("P 0x8C010000 :");
    // With the colon right after the name, this matches only a section that has no address of its
    // own.
    const std::size_t c = script.find("C :");
    const std::size_t d = script.find("D 0x8C080000 :");
    const std::size_t b = script.find("B :");
    const std::size_t s = script.find("S :");
    // These come before the order checks because npos is the largest size_t: with S missing, b < s
    // would still hold.
    ASSERT_NE(p, std::string::npos);
    ASSERT_NE(c, std::string::npos);
    ASSERT_NE(d, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    ASSERT_NE(s, std::string::npos);
    EXPECT_LT(p, c);
    EXPECT_LT(c, d);
    EXPECT_LT(d, b);
    EXPECT_LT(b, s);
    // The program's sections collect the GNU sections; others their own name.
    EXPECT_NE(script.find("*(.text .text.* P)"), std::string::npos);
    EXPECT_NE(script.find("*(.rodata .rodata.* C)"), std::string::npos);
    EXPECT_NE(script.find("*(.data .data.* D)"), std::string::npos);
    // Common symbols belong to no .bss input section, so they need the COMMON pattern to land in
    // B.
    EXPECT_NE(script.find("*(.bss .bss.* B) *(COMMON)"), std::string::npos);
    EXPECT_NE(script.find("*(S)"), std::string::npos);
    EXPECT_NE(script.find("__B_start = .;"), std::string::npos);
    EXPECT_NE(script.find("__B_end = .;"), std::string::npos);
}

// The C library's heap begins at `end`: after the uninitialised data, or
// after the last section a layout without B places.
TEST(LinkerScriptTest, TheHeapStartsAfterTheUninitialisedData) {
    // S comes after B in this group, yet the heap starts at B's end, not at the end of the last
    // section.
    EXPECT_NE(LinkerScriptText({{{"P", "C"}, 0x1000}, {{"D", "B", "S"}, 0x8000}})
                  .find("PROVIDE(_end = __B_end);"),
              std::string::npos);
    EXPECT_NE(LinkerScriptText({{{"P", "C"}, 0x1000}, {{"D", "X"}, 0x8000}})
                  .find("PROVIDE(_end = __X_end);"),
              std::string::npos);
}

TEST(LinkerScriptTest, DefaultLayoutPutsTheFourSectionsFrom1000) {
    const auto layout = DefaultSectionLayout();
    // Guards the layout[0] below. One group means one address: P is placed at 0x1000 and C, D and
    // B follow it.
    ASSERT_EQ(layout.size(), 1u);
    EXPECT_EQ(layout[0].sections, (std::vector<std::string>{"P", "C", "D", "B"}));
    EXPECT_EQ(layout[0].address, 0x1000u);
}

}  // namespace
}  // namespace kobaru::tools

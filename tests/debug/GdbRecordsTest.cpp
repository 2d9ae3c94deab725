// gdb's answers, as recorded from sh-elf-gdb, read into the session's
// records; odd and missing fields read as empty, never as a failure.
#include <gtest/gtest.h>

#include "debug/GdbRecords.h"

namespace kobaru {
namespace {

// Reads one recorded line and hands on its results. The check on the type does not stop the test,
// but it prints the line, which tells a badly recorded answer from a reader that fails.
MiValue Results(const std::string& line) {
    const MiRecord record = ParseMiRecord(line);
    EXPECT_EQ(record.type, MiRecordType::Result) << line;
    return record.results;
}

// The whole text has to be a number: "12a" and " 3" give nothing, though std::stoll would accept
// both. 0x8C010000 is above the largest 32-bit int, so the result needs 64 bits, and twenty nines
// do not fit even there. Nothing is returned then, rather than a cut value.
TEST(GdbRecords, IntegersAsGdbWritesThem) {
    const std::vector<std::pair<std::string, std::optional<long long>>> cases = {
        {"34", 34},
        {"07", 7},
        {"0x1f", 31},
        {"0X8C010000", 0x8C010000LL},
        {"-1", -1},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"12a", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {" 3", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(IntegerOf(text), expected) << text;
}

// Three frames with less and less known: one with a full name, one with a file only, and one with
// neither file nor line.
TEST(GdbRecords, FramesAndTheirPlaces) {
    const std::vector<StackFrame> frames = FramesOf(Results(
        "^done,stack=[frame={level=\"0\",addr=\"0x8c01003e\",func=\"set_imask\",file=\"shcpu.h\","
        "fullname=\"/t/include/shcpu.h\",line=\"36\",arch=\"sh4\"},frame={level=\"1\",addr="
        "\"0x8c010066\",func=\"main\",file=\"main.c\",line=\"17\"},frame={level=\"2\",addr="
        "\"0x8c010000\",func=\"??\"}]"));
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].place.file, "/t/include/shcpu.h");
    EXPECT_EQ(frames[0].place.line, 36);
    EXPECT_EQ(frames[1].level, 1);
    EXPECT_EQ(frames[1].place.file, "main.c");  // no full name: the file as given
    // A missing line reads as 0, which no real source line has.
    EXPECT_EQ(frames[2].place.line, 0);
    EXPECT_EQ(frames[2].place.address, "0x8c010000");
    EXPECT_TRUE(FramesOf(Results("^done")).empty());
}

TEST(GdbRecords, VariablesArgumentsFirstAndWhatCanBeExpanded) {
    const std::vector<VariableValue> variables = VariablesOf(Results(
        "^done,variables=[{name=\"sum\",type=\"unsigned long\",value=\"0\"},{name=\"count\","
        "arg=\"1\",type=\"unsigned int\",value=\"8\"},{name=\"p\",type=\"struct point\"},"
        "{name=\"next\",type=\"struct node *\",value=\"0x0\"},{name=\"f\",type=\"int (*)(int)\","
        "value=\"0x1040 <twice>\"},{name=\"all\",type=\"int (*)[100000]\",value=\"0x400010 "
        "<big>\"}]"));
    ASSERT_EQ(variables.size(), 6u);
    // gdb lists count second, but arguments come first here. The others keep gdb's order.
    EXPECT_EQ(variables[0].name, "count");
    EXPECT_TRUE(variables[0].isArgument);
    EXPECT_EQ(variables[1].name, "sum");
    EXPECT_EQ(variables[1].childCount, 0);
    // gdb gives no value for a struct, so a placeholder stands in its place.
    EXPECT_EQ(variables[2].value, "{...}");
    // The prefix "e:" marks a handle that is an expression still without a variable object.
    // Children of an object carry its bare name instead, such as k1.*next further down.
    EXPECT_EQ(variables[2].handle, "e:p");
    // The pointer is null and can still be opened: the type decides, not the value.
    EXPECT_EQ(variables[3].handle, "e:next");
    EXPECT_EQ(variables[4].childCount, 0);    // a function pointer has nothing to open
    EXPECT_EQ(variables[5].handle, "e:all");  // a pointer to an array has its elements
}

TEST(GdbRecords, ChildrenOfAVariableObject) {
    const std::vector<VariableValue> children = ChildrenOf(Results(
        "^done,numchild=\"3\",children=[child={name=\"k1.0\",exp=\"0\",numchild=\"0\",value="
        "\"512\","
        "type=\"const unsigned short\"},child={name=\"k1.x\",exp=\"x\",numchild=\"0\",value=\"3\","
        "type=\"int\"},child={name=\"k1.*next\",exp=\"*next\",numchild=\"2\",type=\"struct "
        "node\"}],"
        "has_more=\"0\""));
    ASSERT_EQ(children.size(), 3u);
    // A name that is a number is an array index and gets brackets; x and *next stay as they are.
    EXPECT_EQ(children[0].name, "[0]");
    // With no children there is nothing to open, so the handle is empty.
    EXPECT_EQ(children[0].handle, "");
    EXPECT_EQ(children[1].name, "x");
    EXPECT_EQ(children[2].name, "*next");
    EXPECT_EQ(children[2].handle, "k1.*next");
    EXPECT_EQ(children[2].childCount, 2);
}

TEST(GdbRecords, RegistersMemoryAndBreakpoints) {
    const std::vector<std::string> names =
        RegisterNamesOf(Results("^done,register-names=[\"r0\",\"r1\",\"\",\"sr\"]"));
    // The empty name keeps its place, because the position is the register's number. Dropping it
    // here would make sr number 2 instead of 3.
    EXPECT_EQ(names, (std::vector<std::string>{"r0", "r1", "", "sr"}));
    const auto values = RegisterValuesOf(
        Results("^done,register-values=[{number=\"0\",value=\"0x1ff\"},{number=\"x\",value=\"1\"},"
                "{number=\"22\",value=\"0x0\"}]"));
    // The entry whose number is "x" is passed over without losing the one after it.
    EXPECT_EQ(values, (std::vector<std::pair<int, std::string>>{{0, "0x1ff"}, {22, "0x0"}}));

    const std::optional<MemoryBlock> memory = MemoryOf(
        Results("^done,memory=[{begin=\"0x00480004\",offset=\"0x00000002\",end=\"0x0048000c\","
                "contents=\"03ffzz\"}]"));
    ASSERT_TRUE(memory);
    // The address is begin plus offset: 0x480004 + 2 = 0x480006.
    EXPECT_EQ(memory->address, 0x480006u);
    EXPECT_EQ(memory->bytes, (std::vector<std::uint8_t>{0x03, 0xff}));  // stops at what is not hex
    EXPECT_FALSE(MemoryOf(Results("^done,memory=[]")));

    const std::optional<BreakpointAnswer> plain = BreakpointOf(Results(
        "^done,bkpt={number=\"2\",type=\"breakpoint\",fullname=\"/p/average.c\",line=\"24\","
        "original-location=\"average.c:20\"}"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->number, "2");
    // The line where gdb placed the breakpoint, not the 20 that was asked for in
    // original-location.
    EXPECT_EQ(plain->line, 24);
    const std::optional<BreakpointAnswer> located = BreakpointOf(
        Results("^done,bkpt={number=\"3\",type=\"breakpoint\",locations=[{number=\"3.1\",fullname="
                "\"/p/a.c\",line=\"8\"},{number=\"3.2\",fullname=\"/p/a.c\",line=\"9\"}]}"));
    ASSERT_TRUE(located);
    // With several locations the breakpoint has no line of its own, so the first location's is
    // taken.
    EXPECT_EQ(located->line, 8);
    EXPECT_FALSE(BreakpointOf(Results("^done")));
}

TEST(GdbRecords, TheStatusRegistersFields) {
    // The low digits 3F3 are 11 1111 0011 in binary: bits 0 and 1 are T and S, bits 4 to 7 the
    // interrupt mask, 15 here, and bits 8 and 9 are Q and M. The 7 at the top lies outside these
    // fields and must not disturb them.
    const StatusRegisterBits bits = DecodeStatusRegister(0x700003F3);
    EXPECT_TRUE(bits.t);
    EXPECT_TRUE(bits.s);
    EXPECT_EQ(bits.interruptMask, 15);
    EXPECT_TRUE(bits.q);
    EXPECT_TRUE(bits.m);
    // C0 sets only bits 6 and 7, the upper half of the mask: 1100 is 12.
    const StatusRegisterBits none = DecodeStatusRegister(0x000000C0);
    EXPECT_FALSE(none.t || none.s || none.q || none.m);
    EXPECT_EQ(none.interruptMask, 12);
}

}  // namespace
}  // namespace kobaru

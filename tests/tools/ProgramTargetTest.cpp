// What lnk makes of its objects' ELF headers before linking: the program's
// byte order and CPU type, or one refusal for a mix.
#include "common/ProgramTarget.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace kobaru::tools {
namespace {

// Describes an object without writing a file. Rows that need something other than an ELF object
// build ObjectTarget with std::nullopt instead.
ObjectTarget Object(const std::string& name, ByteOrder order, std::uint32_t flags,
                    std::uint16_t machine = kElfMachineSuperH) {
    return {name, ElfTarget{order, machine, flags}};
}

constexpr auto Big = ByteOrder::Big;
constexpr auto Little = ByteOrder::Little;
// The numbers don't rise with ability: sh3e (0x08) runs sh2e code (0x0b), so the richest type
// can't be found by comparing flags.
constexpr std::uint32_t kSh1 = 0x01, kSh2 = 0x02, kSh2e = 0x0b, kSh3 = 0x03, kSh3e = 0x08,
                        kSh4 = 0x09, kSh2dsp = 0x04;

// A set links when one of its types runs the code of all the others. In RichestLast, sh2e and sh3
// can't run each other's code, but sh3e runs both, so refusing at the first clashing pair would be
// wrong. Unknown flags leave the type open but still supply the byte order, as in NoTypedObject;
// with no ELF object the order is Big.
TEST(ProgramTargetTest, TheTypeThatRunsEveryObjectsCodeAndTheirByteOrder) {
    const struct {
        const char* name;
        std::vector<ObjectTarget> objects;
        ByteOrder order;
        const char* cpu;  // nullptr: no typed object
    } cases[] = {
        {"OneType", {Object("start.obj", Big, kSh2), Object("main.obj", Big, kSh2)}, Big, "sh2"},
        {"Sh1CodeInAnSh2Program",
         {Object("start.obj", Little, kSh1), Object("main.obj", Little, kSh2)},
         Little,
         "sh2"},
        {"RichestLast",
         {Object("a.obj", Big, kSh2e), Object("b.obj", Big, kSh3), Object("c.obj", Big, kSh3e)},
         Big,
         "sh3e"},
        {"RichestFirst",
         {Object("a.obj", Big, kSh4), Object("b.obj", Big, kSh1), Object("c.obj", Big, kSh3e)},
         Big,
         "sh4"},
        {"UnknownFlagsTakeNoPart",
         {Object("a.obj", Big, 0x00), Object("b.obj", Big, kSh3)},
         Big,
         "sh3"},
        {"OtherMachinesTakeNoPart",
         {Object("a.obj", Little, kSh4, 3), Object("b.obj", Little, kSh1)},
         Little,
         "sh1"},
        {"NoTypedObject", {Object("a.obj", Little, 0x1f)}, Little, nullptr},
        {"NotElfAtAll", {ObjectTarget{"a.obj", std::nullopt}}, Big, nullptr},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto program = ProgramTargetOf(c.objects, error);
        // Prints the refusal and stops, as program is dereferenced below.
        ASSERT_TRUE(program.has_value()) << c.name << ": " << error;
        EXPECT_EQ(program->order, c.order) << c.name;
        // A null cpu is a successful result without a known type, not a refusal.
        if (c.cpu) {
            ASSERT_NE(program->cpu, nullptr) << c.name;
            EXPECT_STREQ(program->cpu->name, c.cpu) << c.name;
        } else {
            EXPECT_EQ(program->cpu, nullptr) << c.name;
        }
    }
}

// The message names the pair that clashes, not simply the first two objects. In ByteOrders,
// main.obj agrees with start.obj, so led.obj is named. In FpuAndSh3, start.obj is sh1, which both
// other types run, so the clash is between a.obj and b.obj. An object without an ELF header, such
// as data.bin, is passed over.
TEST(ProgramTargetTest, AMixIsRefusedNamingTheTwoObjects) {
    const struct {
        const char* name;
        std::vector<ObjectTarget> objects;
        std::string error;
    } cases[] = {
        {"ByteOrders",
         {Object("start.obj", Big, kSh2), Object("main.obj", Big, kSh2),
          Object("led.obj", Little, kSh2)},
         "cannot link big-endian \"start.obj\" with little-endian \"led.obj\""},
        {"ByteOrderBeforeType",
         {ObjectTarget{"data.bin", std::nullopt}, Object("a.obj", Little, kSh1),
          Object("b.obj", Big, kSh4)},
         "cannot link little-endian \"a.obj\" with big-endian \"b.obj\""},
        {"FpuAndSh3",
         {Object("start.obj", Big, kSh1), Object("a.obj", Big, kSh2e), Object("b.obj", Big, kSh3)},
         "cannot link \"a.obj\" (sh2e) with \"b.obj\" (sh3): neither CPU type runs the other's "
         "code"},
        {"DspAndFpu",
         {Object("a.obj", Big, kSh2dsp), Object("b.obj", Big, kSh4)},
         "cannot link \"a.obj\" (sh2dsp) with \"b.obj\" (sh4): neither CPU type runs the other's "
         "code"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(ProgramTargetOf(c.objects, error), std::nullopt) << c.name;
        // Compares the full text, so a new wording has to be changed in the rows as well.
        EXPECT_EQ(error, c.error) << c.name;
    }
}

// A 32-bit ELF header with e_machine and e_flags in the file's byte order.
std::string Header(bool big, std::uint16_t machine, std::uint32_t flags) {
    // 52 bytes is the full size of a 32-bit ELF header; fields not set below stay zero.
    std::string h(52, '\0');
    // After the magic, byte 4 is the class (1 for 32-bit) and byte 5 the byte order (1 little, 2
    // big).
    h[0] = 0x7f, h[1] = 'E', h[2] = 'L', h[3] = 'F', h[4] = 1, h[5] = big ? 2 : 1;
    auto put = [&](std::size_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            // For 42 in two bytes, big-endian shifts by 8 then 0 and writes 00 2a; little-endian
            // shifts by 0 then 8 and writes 2a 00.
            const int shift = 8 * (big ? size - 1 - i : i);
            h[at + i] = static_cast<char>(value >> shift & 0xff);
        }
    };
    // In a 32-bit header e_machine sits at offset 18 and e_flags at offset 36.
    put(18, machine, 2);
    put(36, flags, 4);
    return h;
}

TEST(ElfHeaderTest, MachineAndFlagsAreReadInTheFilesByteOrder) {
    testing::TempDir dir;
    // Read in the wrong order, machine 42 would come out as 10752. The flags have a bit above the
    // machine field, which must come back unmasked.
    const auto big = ReadElfTarget(dir.write("big.obj", Header(true, 42, 0x0000010b)));
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(big->order, ByteOrder::Big);
    EXPECT_EQ(big->machine, 42);
    EXPECT_EQ(big->flags, 0x10bu);
    const auto little = ReadElfTarget(dir.write("little.obj", Header(false, 42, 0x00000109)));
    ASSERT_TRUE(little.has_value());
    EXPECT_EQ(little->order, ByteOrder::Little);
    EXPECT_EQ(little->flags, 0x109u);

    // Only the class byte differs from a valid header, so the refusal can have no other cause.
    std::string wide = Header(true, 42, 9);
    wide[4] = 2;  // ELFCLASS64
    EXPECT_EQ(ReadElfTarget(dir.write("wide.obj", wide)), std::nullopt);
    // 40 bytes still include e_flags, which ends there, but a header cut short is refused all the
    // same.
    EXPECT_EQ(ReadElfTarget(dir.write("short.obj", Header(true, 42, 9).substr(0, 40))),
              std::nullopt);
    // Longer than a header, so it is the missing magic that refuses it, not the size.
    EXPECT_EQ(ReadElfTarget(dir.write("text.obj", std::string(60, 'x'))), std::nullopt);
    EXPECT_EQ(ReadElfTarget(dir.file("missing.obj")), std::nullopt);
}

}  // namespace
}  // namespace kobaru::tools

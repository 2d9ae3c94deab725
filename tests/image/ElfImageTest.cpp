// The ELF reader over programs linked by the GNU SuperH tools
// (fixtures/program.s, remade by fixtures/make-fixtures.sh), and over the
// same files spoilt in the ways a damaged or foreign file can be.
#include "image/ElfImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/TempDir.h"

using namespace kobaru;
using kobaru::testing::TempDir;

namespace {

// The layout of fixtures/program.s and program.ld.
constexpr std::uint32_t kRom = 0x1000, kRam = 0x0C000000;
constexpr std::uint32_t kText = 36, kRodata = 20, kData = 12, kBss = 24, kComment = 23;
// "\0.text\0.rodata\0.data\0.bss\0.comment\0.shstrtab\0"
constexpr std::uint32_t kNames = 45;

struct Fixture {
    const char* file;
    ElfByteOrder order;
    std::uint32_t flags;  // the CPU type it was assembled for, as readelf names it
};
const Fixture kFixtures[] = {
    {"program-big.abs", ElfByteOrder::Big, 0x2},        // sh2
    {"program-little.abs", ElfByteOrder::Little, 0x9},  // sh4
};

std::string Load(const Fixture& fixture) {
    return TempDir::read(std::string(KOBARU_ELF_FIXTURES) + "/" + fixture.file);
}

// Reads and writes the fixture's numbers in its byte order.
class Patch {
public:
    Patch(std::string& bytes, ElfByteOrder order) : bytes_(bytes), order_(order) {}

    std::uint32_t Get(std::size_t at, int width) const {
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i) {
            const int shift = order_ == ElfByteOrder::Little ? 8 * i : 8 * (width - 1 - i);
            value |= std::uint32_t{static_cast<unsigned char>(bytes_.at(at + i))} << shift;
        }
        return value;
    }
    void Put(std::size_t at, int width, std::uint32_t value) {
        for (int i = 0; i < width; ++i) {
            const int shift = order_ == ElfByteOrder::Little ? 8 * i : 8 * (width - 1 - i);
            bytes_.at(at + i) = static_cast<char>(value >> shift);
        }
    }
    // Where a field of section header `index` lies.
    std::size_t Section(int index, std::size_t field) const {
        return Get(32, 4) + 40u * index + field;
    }
    void Cut(std::size_t size) { bytes_.resize(size); }
    std::size_t Size() const { return bytes_.size(); }

private:
    std::string& bytes_;
    ElfByteOrder order_;
};

TEST(ElfImage, ReadsTheLinkedProgramInBothByteOrders) {
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.file);
        const std::optional<ElfImage> image = ReadElfImage(Load(fixture));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->byteOrder, fixture.order);
        EXPECT_EQ(image->machine, kElfMachineSuperH);
        EXPECT_EQ(image->flags, fixture.flags);
        EXPECT_EQ(image->entry, kRom + 4);

        // Code and constants in ROM; the data runs in RAM and is loaded from
        // ROM after the constants; the .bss takes memory but no file bytes.
        const std::vector<ElfProgramHeader> segments = {
            {kElfSegmentLoad, kRom, kRom, kText + kRodata, kText + kRodata, 4 | 1},
            {kElfSegmentLoad, kRam, kRom + kText + kRodata, kData, kData + kBss, 4 | 2},
        };
        EXPECT_EQ(image->programHeaders, segments);

        const std::uint32_t alloc = kElfSectionAlloc, write = kElfSectionWrite;
        const std::vector<ElfSection> sections = {
            {"", 0, 0, 0, 0},
            {".text", 1, alloc | kElfSectionExecute, kRom, kText},
            {".rodata", 1, alloc, kRom + kText, kRodata},
            {".data", 1, alloc | write, kRam, kData},
            {".bss", kElfSectionNoBits, alloc | write, kRam + kData, kBss},
            {".comment", 1, 0, 0, kComment},
            {".shstrtab", 3, 0, 0, kNames},
        };
        EXPECT_EQ(image->sections, sections);
    }
}

// Counts past 16 bits live in section 0 (e_shnum 0, e_shstrndx 0xFFFF,
// e_phnum 0xFFFF); a file without a name table has unnamed sections; one
// without section headers still has its program headers.
TEST(ElfImage, ExtendedCountsNoNamesAndNoSections) {
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.file);
        const std::string original = Load(fixture);
        const ElfImage plain = *ReadElfImage(original);

        std::string bytes = original;
        Patch patch(bytes, fixture.order);
        patch.Put(44, 2, 0xFFFF);               // e_phnum
        patch.Put(48, 2, 0);                    // e_shnum
        patch.Put(50, 2, 0xFFFF);               // e_shstrndx
        patch.Put(patch.Section(0, 20), 4, 7);  // sh_size: the section count
        patch.Put(patch.Section(0, 24), 4, 6);  // sh_link: the name table
        patch.Put(patch.Section(0, 28), 4, 2);  // sh_info: the segment count
        std::optional<ElfImage> image = ReadElfImage(bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->programHeaders, plain.programHeaders);
        ASSERT_EQ(image->sections.size(), 7u);
        EXPECT_EQ(std::vector<ElfSection>(image->sections.begin() + 1, image->sections.end()),
                  std::vector<ElfSection>(plain.sections.begin() + 1, plain.sections.end()));

        bytes = original;
        patch.Put(50, 2, 0);
        image = ReadElfImage(bytes);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->sections.size(), 7u);
        EXPECT_EQ(image->sections[3].name, "");
        EXPECT_EQ(image->sections[3].size, kData);

        bytes = original;
        patch.Put(32, 4, 0);  // e_shoff
        patch.Put(48, 2, 0);
        patch.Put(50, 2, 0);
        image = ReadElfImage(bytes);
        ASSERT_TRUE(image);
        EXPECT_TRUE(image->sections.empty());
        EXPECT_EQ(image->programHeaders, plain.programHeaders);
    }
}

struct Broken {
    const char* what;
    std::function<void(Patch&)> spoil;
};

TEST(ElfImage, AnythingThatDoesNotHoldTogetherIsRefused) {
    const Broken cases[] = {
        {"empty", [](Patch& p) { p.Cut(0); }},
        {"cut inside the magic", [](Patch& p) { p.Cut(3); }},
        {"cut inside the file header", [](Patch& p) { p.Cut(51); }},
        {"cut inside the program headers", [](Patch& p) { p.Cut(52 + 32 + 16); }},
        {"cut inside the sections' bytes", [](Patch& p) { p.Cut(0xB0); }},
        {"cut inside the section headers", [](Patch& p) { p.Cut(p.Size() - 41); }},
        {"last byte missing", [](Patch& p) { p.Cut(p.Size() - 1); }},
        {"wrong magic", [](Patch& p) { p.Put(3, 1, 'G'); }},
        {"64-bit class", [](Patch& p) { p.Put(4, 1, 2); }},
        {"unknown byte order", [](Patch& p) { p.Put(5, 1, 3); }},
        {"unknown version", [](Patch& p) { p.Put(6, 1, 0); }},
        {"program headers past the end", [](Patch& p) { p.Put(28, 4, p.Size() - 32); }},
        {"program header offset wraps 32 bits", [](Patch& p) { p.Put(28, 4, 0xFFFFFFF0); }},
        {"program headers over the file header", [](Patch& p) { p.Put(28, 4, 0); }},
        {"huge program header count", [](Patch& p) { p.Put(44, 2, 0xFFFE); }},
        {"program header entries too small", [](Patch& p) { p.Put(42, 2, 16); }},
        {"segment bytes past the end", [](Patch& p) { p.Put(52 + 16, 4, 0xFFFFFFFF); }},
        {"section headers past the end", [](Patch& p) { p.Put(32, 4, p.Size() - 7 * 40 + 1); }},
        {"section count without a table", [](Patch& p) { p.Put(32, 4, 0); }},
        {"huge section count", [](Patch& p) { p.Put(48, 2, 0xFF00); }},
        {"huge extended section count",
         [](Patch& p) {
             p.Put(48, 2, 0);
             p.Put(p.Section(0, 20), 4, 0xFFFFFFFF);
         }},
        {"section header entries too small", [](Patch& p) { p.Put(46, 2, 20); }},
        {"name table index past the sections", [](Patch& p) { p.Put(50, 2, 7); }},
        {"name table that is no string table", [](Patch& p) { p.Put(50, 2, 4); }},
        {"name table of no type, its bytes past the end",
         [](Patch& p) {
             p.Put(p.Section(6, 4), 4, 0);
             p.Put(p.Section(6, 16), 4, 0xD3000000);
         }},
        {"section bytes past the end", [](Patch& p) { p.Put(p.Section(1, 20), 4, 0xFFFFFFFF); }},
        {"section offset past the end", [](Patch& p) { p.Put(p.Section(2, 16), 4, p.Size()); }},
        {"name offset past the name table", [](Patch& p) { p.Put(p.Section(1, 0), 4, kNames); }},
        {"names that together outgrow the file",
         [](Patch& p) {
             // The whole file as the name table; every section named by the
             // 91 bytes from .text's to the table's first NUL.
             p.Put(p.Section(6, 16), 4, 0);
             p.Put(p.Section(6, 20), 4, p.Size());
             for (int i = 0; i < 7; ++i) p.Put(p.Section(i, 0), 4, 0x74);
         }},
        {"name without its end in the table",
         [](Patch& p) { p.Put(p.Section(6, 20), 4, kNames - 1); }},
    };
    for (const Fixture& fixture : kFixtures) {
        for (const Broken& broken : cases) {
            SCOPED_TRACE(std::string(fixture.file) + ": " + broken.what);
            std::string bytes = Load(fixture);
            Patch patch(bytes, fixture.order);
            broken.spoil(patch);
            EXPECT_FALSE(ReadElfImage(bytes));
        }
    }
}

}  // namespace

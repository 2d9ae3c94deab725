#include "image/ElfImage.h"

namespace kobaru {

namespace {

constexpr std::string_view kMagic = "\177ELF";
constexpr std::uint64_t kFileHeaderSize = 52;
constexpr std::uint64_t kProgramHeaderSize = 32;
constexpr std::uint64_t kSectionHeaderSize = 40;
// A 16-bit count or index of this value says the real one is in section 0
// (PN_XNUM for the program headers, SHN_XINDEX for the name table).
constexpr std::uint16_t kCountInSectionZero = 0xFFFF;
constexpr std::uint32_t kSectionNull = 0;
constexpr std::uint32_t kSectionStringTable = 3;

// Reads numbers of the file's byte order at places the caller has checked.
class Bytes {
public:
    Bytes(std::string_view bytes, ElfByteOrder order) : bytes_(bytes), order_(order) {}

    // True when `size` bytes from `offset` lie inside the file.
    bool Holds(std::uint64_t offset, std::uint64_t size) const {
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }

    std::uint32_t Read(std::uint64_t offset, int width) const {
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i) {
            const int shift = order_ == ElfByteOrder::Little ? 8 * i : 8 * (width - 1 - i);
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[offset + i]))
                     << shift;
        }
        return value;
    }
    std::uint16_t U16(std::uint64_t offset) const {
        return static_cast<std::uint16_t>(Read(offset, 2));
    }
    std::uint32_t U32(std::uint64_t offset) const { return Read(offset, 4); }

    std::string_view Slice(std::uint64_t offset, std::uint64_t size) const {
        return bytes_.substr(offset, size);
    }

private:
    std::string_view bytes_;
    ElfByteOrder order_;
};

// Where a table of `count` entries of `entrySize` bytes lies; false when it
// does not fit in the file or its entries are too small to read.
bool TableFits(const Bytes& file, std::uint64_t offset, std::uint64_t count,
               std::uint64_t entrySize, std::uint64_t minimumEntrySize) {
    if (count == 0) return true;
    // An offset of 0 would put the table over the file header.
    if (offset == 0 || entrySize < minimumEntrySize) return false;
    return file.Holds(offset, count * entrySize);
}

struct RawSection {
    std::uint32_t nameOffset = 0;
    std::uint64_t fileOffset = 0;
    ElfSection section;
};

RawSection ReadSectionHeader(const Bytes& file, std::uint64_t at) {
    RawSection raw;
    raw.nameOffset = file.U32(at);
    raw.section.type = file.U32(at + 4);
    raw.section.flags = file.U32(at + 8);
    raw.section.address = file.U32(at + 12);
    raw.fileOffset = file.U32(at + 16);
    raw.section.size = file.U32(at + 20);
    return raw;
}

// The name at `offset` of the name table: up to its terminating NUL, which
// must be inside the table.
std::optional<std::string> NameAt(std::string_view table, std::uint32_t offset) {
    if (offset >= table.size()) return std::nullopt;
    const std::size_t end = table.find('\0', offset);
    if (end == std::string_view::npos) return std::nullopt;
    return std::string(table.substr(offset, end - offset));
}

}  // namespace

std::optional<ElfImage> ReadElfImage(std::string_view bytes) {
    if (bytes.size() < kFileHeaderSize) return std::nullopt;
    if (bytes.substr(0, 4) != kMagic) return std::nullopt;
    const unsigned char fileClass = static_cast<unsigned char>(bytes[4]);
    const unsigned char data = static_cast<unsigned char>(bytes[5]);
    const unsigned char version = static_cast<unsigned char>(bytes[6]);
    if (fileClass != 1 || version != 1) return std::nullopt;  // ELFCLASS32, EV_CURRENT
    if (data != 1 && data != 2) return std::nullopt;          // ELFDATA2LSB, ELFDATA2MSB

    ElfImage image;
    image.byteOrder = data == 1 ? ElfByteOrder::Little : ElfByteOrder::Big;
    const Bytes file(bytes, image.byteOrder);
    image.machine = file.U16(18);
    image.entry = file.U32(24);
    const std::uint64_t programOffset = file.U32(28);
    const std::uint64_t sectionOffset = file.U32(32);
    image.flags = file.U32(36);
    const std::uint64_t programEntrySize = file.U16(42);
    std::uint64_t programCount = file.U16(44);
    const std::uint64_t sectionEntrySize = file.U16(46);
    std::uint64_t sectionCount = file.U16(48);
    std::uint64_t nameTableIndex = file.U16(50);

    // Section 0 holds the counts that do not fit the header's 16 bits.
    const bool extended = sectionCount == 0 || programCount == kCountInSectionZero ||
                          nameTableIndex == kCountInSectionZero;
    if (sectionOffset != 0 && extended) {
        if (!TableFits(file, sectionOffset, 1, sectionEntrySize, kSectionHeaderSize))
            return std::nullopt;
        if (sectionCount == 0) sectionCount = file.U32(sectionOffset + 20);
        if (programCount == kCountInSectionZero) programCount = file.U32(sectionOffset + 28);
        if (nameTableIndex == kCountInSectionZero) nameTableIndex = file.U32(sectionOffset + 24);
    }
    if (sectionOffset == 0 && sectionCount != 0) return std::nullopt;
    if (!TableFits(file, programOffset, programCount, programEntrySize, kProgramHeaderSize) ||
        !TableFits(file, sectionOffset, sectionCount, sectionEntrySize, kSectionHeaderSize))
        return std::nullopt;

    // Both counts are now backed by bytes of the file, so they bound what is
    // allocated.
    image.programHeaders.reserve(programCount);
    for (std::uint64_t i = 0; i < programCount; ++i) {
        const std::uint64_t at = programOffset + i * programEntrySize;
        ElfProgramHeader header;
        header.type = file.U32(at);
        const std::uint64_t fileOffset = file.U32(at + 4);
        header.virtualAddress = file.U32(at + 8);
        header.physicalAddress = file.U32(at + 12);
        header.fileSize = file.U32(at + 16);
        header.memorySize = file.U32(at + 20);
        header.flags = file.U32(at + 24);
        if (!file.Holds(fileOffset, header.fileSize)) return std::nullopt;
        image.programHeaders.push_back(header);
    }

    std::vector<RawSection> raw;
    raw.reserve(sectionCount);
    for (std::uint64_t i = 0; i < sectionCount; ++i) {
        raw.push_back(ReadSectionHeader(file, sectionOffset + i * sectionEntrySize));
        const RawSection& section = raw.back();
        const std::uint32_t type = section.section.type;
        if (type != kSectionNull && type != kElfSectionNoBits &&
            !file.Holds(section.fileOffset, section.section.size))
            return std::nullopt;
    }

    // Index 0 (SHN_UNDEF) means the sections have no names.
    std::string_view names;
    const bool named = nameTableIndex != 0;
    if (named) {
        if (nameTableIndex >= sectionCount) return std::nullopt;
        const RawSection& table = raw[nameTableIndex];
        if (table.section.type != kSectionStringTable ||
            !file.Holds(table.fileOffset, table.section.size))
            return std::nullopt;
        names = file.Slice(table.fileOffset, table.section.size);
    }
    image.sections.reserve(raw.size());
    // Names may share the table's bytes, so many sections could each copy
    // one long name; a file whose names together outgrow it is refused
    // (every section costs a header of 40 bytes, far more than a real name).
    std::uint64_t nameBytes = 0;
    for (RawSection& section : raw) {
        if (named) {
            std::optional<std::string> name = NameAt(names, section.nameOffset);
            if (!name) return std::nullopt;
            nameBytes += name->size();
            if (nameBytes > bytes.size()) return std::nullopt;
            section.section.name = std::move(*name);
        }
        image.sections.push_back(std::move(section.section));
    }
    return image;
}

}  // namespace kobaru

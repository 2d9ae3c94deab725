/*
 * Reads the fixed 52-byte header, refuses files that are too short, lack the ELF magic or are not
 * 32-bit, and decodes machine and flags in the byte order the header itself declares.
 */
#include "common/ElfHeader.h"

#include <fstream>

namespace kobaru::tools {

namespace {

// Offsets in the header of a 32-bit ELF file.
constexpr std::size_t kClassAt = 4, kDataAt = 5, kMachineAt = 18, kFlagsAt = 36, kHeaderSize = 52;

// Builds the value from its most significant byte down, whatever the host's own order. Bytes 00 2A
// in big-endian and 2A 00 in little-endian both give 42.
std::uint32_t Field(const unsigned char* bytes, std::size_t size, ByteOrder order) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::size_t at = order == ByteOrder::Big ? i : size - 1 - i;
        value = value << 8 | bytes[at];
    }
    return value;
}

}  // namespace

std::optional<ElfTarget> ReadElfTarget(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[kHeaderSize] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    if (header[0] != 0x7f || header[1] != 'E' || header[2] != 'L' || header[3] != 'F')
        return std::nullopt;
    if (header[kClassAt] != 1) return std::nullopt;  // ELFCLASS32
    ElfTarget target;
    // The order is a single byte, readable before the order is known; the wider fields below
    // depend on it.
    if (header[kDataAt] == 1) {
        target.order = ByteOrder::Little;
    } else if (header[kDataAt] == 2) {
        target.order = ByteOrder::Big;
    } else {
        return std::nullopt;
    }
    target.machine = static_cast<std::uint16_t>(Field(header + kMachineAt, 2, target.order));
    target.flags = Field(header + kFlagsAt, 4, target.order);
    return target;
}

std::optional<ByteOrder> ElfByteOrder(const std::string& path) {
    if (auto target = ReadElfTarget(path)) return target->order;
    return std::nullopt;
}

}  // namespace kobaru::tools

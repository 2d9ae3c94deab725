#pragma once
// The headers of a 32-bit ELF file, as the linker leaves a SuperH program
// (".abs"), read from its bytes in either byte order. The file comes from
// outside, so every offset and count is checked against the bytes before it
// is used: a file that does not hold together gives nothing, never a read
// past its end or a table sized by a count the file cannot back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kobaru {

enum class ElfByteOrder { Little, Big };

inline constexpr std::uint16_t kElfMachineSuperH = 42;  // EM_SH

inline constexpr std::uint32_t kElfSegmentLoad = 1;  // PT_LOAD

inline constexpr std::uint32_t kElfSectionNoBits = 8;     // SHT_NOBITS: takes no room in the file
inline constexpr std::uint32_t kElfSectionWrite = 0x1;    // SHF_WRITE
inline constexpr std::uint32_t kElfSectionAlloc = 0x2;    // SHF_ALLOC: in memory at run time
inline constexpr std::uint32_t kElfSectionExecute = 0x4;  // SHF_EXECINSTR

struct ElfProgramHeader {
    std::uint32_t type = 0;
    std::uint32_t virtualAddress = 0;
    std::uint32_t physicalAddress = 0;  // where it is loaded (ROM for initialised data)
    std::uint32_t fileSize = 0;
    std::uint32_t memorySize = 0;
    std::uint32_t flags = 0;
    bool operator==(const ElfProgramHeader&) const = default;
};

struct ElfSection {
    std::string name;  // "" when the file has no section name table
    std::uint32_t type = 0;
    std::uint32_t flags = 0;
    std::uint32_t address = 0;
    std::uint32_t size = 0;
    bool operator==(const ElfSection&) const = default;
};

struct ElfImage {
    ElfByteOrder byteOrder = ElfByteOrder::Little;
    std::uint16_t machine = 0;
    std::uint32_t flags = 0;  // for SuperH, the CPU type the program was made for
    std::uint32_t entry = 0;
    std::vector<ElfProgramHeader> programHeaders;
    // In the file's order, the null section 0 included.
    std::vector<ElfSection> sections;
};

// nullopt unless the bytes are a sound ELF32 file: the magic, class 32,
// a known byte order and version, every program header, section header and
// section's file bytes inside the bytes, and a section name table (when
// there is one) that is a string table holding every name whole, the names
// together no longer than the file. Counts
// above the header's 16 bits (extended numbering in section 0) are followed.
std::optional<ElfImage> ReadElfImage(std::string_view bytes);

}  // namespace kobaru

#pragma once
// What an ELF file's header says about its target: byte order, machine and
// the machine's flags.
#include <cstdint>
#include <optional>
#include <string>

namespace kobaru::tools {

enum class ByteOrder { Little, Big };

constexpr std::uint16_t kElfMachineSuperH = 42;  // EM_SH

struct ElfTarget {
    ByteOrder order = ByteOrder::Big;
    std::uint16_t machine = 0;  // e_machine
    std::uint32_t flags = 0;    // e_flags
};

// nullopt when the file cannot be read or is not a 32-bit ELF file.
std::optional<ElfTarget> ReadElfTarget(const std::string& path);

// The byte order alone; nullopt as above.
std::optional<ByteOrder> ElfByteOrder(const std::string& path);

}  // namespace kobaru::tools

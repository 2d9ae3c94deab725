#pragma once
// The byte order of an ELF file, read from its identification bytes.
#include <optional>
#include <string>

namespace kobaru::tools {

enum class ByteOrder { Little, Big };

// nullopt when the file cannot be read or is not ELF.
std::optional<ByteOrder> ElfByteOrder(const std::string& path);

}  // namespace kobaru::tools

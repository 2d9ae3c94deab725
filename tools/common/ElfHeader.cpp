#include "common/ElfHeader.h"

#include <fstream>

namespace kobaru::tools {

std::optional<ByteOrder> ElfByteOrder(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char ident[6] = {};
    if (!in.read(reinterpret_cast<char*>(ident), sizeof ident)) return std::nullopt;
    if (ident[0] != 0x7f || ident[1] != 'E' || ident[2] != 'L' || ident[3] != 'F')
        return std::nullopt;
    if (ident[5] == 1) return ByteOrder::Little;
    if (ident[5] == 2) return ByteOrder::Big;
    return std::nullopt;
}

}  // namespace kobaru::tools

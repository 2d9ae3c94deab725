#pragma once
// Where the SuperH simulator has memory for a program. It serves one block
// from address 0 up to 40000000 (1 GiB); a program section elsewhere (the
// P1 area 8C010000 of an SH-4 board, the on-chip RAM FFFF8000 of an SH-2)
// would meet a bus error at its first access. Such a program is refused
// before it runs, naming the section and its addresses; the same memory of
// a board is usually reachable at an address the simulator serves (P1's
// 8C010000 is the physical 0C010000).
#include <cstdint>
#include <optional>
#include <string>

#include "image/ElfImage.h"

namespace kobaru {

inline constexpr std::uint64_t kSimulatorMemoryEnd = 0x40000000;

// The line that refuses a program with a section outside that memory, or
// nullopt when every allocated section lies inside it.
std::optional<std::string> SectionOutsideSimulatorMemory(const ElfImage& image);

}  // namespace kobaru

#pragma once
// Where the SuperH simulator has memory for a program. The simulator Kobaru
// builds serves 512 MiB and mirrors it over the whole address space, as the
// SuperH address space mirrors a board's physical memory: an SH-4 program in
// P1 (8C010000) or P2 (AC010000) and an SH-2's on-chip RAM (FFFF8000) run
// where they are linked. An address reaches the memory at its low 29 bits, so
// two sections whose addresses differ only above them fall on the same memory
// and would overwrite each other: such a program is refused before it runs,
// naming both sections.
#include <cstdint>
#include <optional>
#include <string>

#include "image/ElfImage.h"

namespace kobaru {

inline constexpr std::uint64_t kSimulatorMemorySize = 0x20000000;

// The line that refuses a program whose allocated sections meet in the
// simulator's memory (or one larger than that memory), nullopt when they fit
// side by side.
std::optional<std::string> SectionsMeetInSimulatorMemory(const ElfImage& image);

}  // namespace kobaru

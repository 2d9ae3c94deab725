/*
 * Refuses a program before its run when a section that takes up memory ends beyond the simulator's
 * block, reporting the first one found.
 */
#include "run/SimulatorMemory.h"

#include <cstdio>

namespace kobaru {

namespace {

std::string Hex(std::uint64_t value) {
    char text[20];
    std::snprintf(text, sizeof text, "%08llX", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

std::optional<std::string> SectionOutsideSimulatorMemory(const ElfImage& image) {
    for (const ElfSection& section : image.sections) {
        if ((section.flags & kElfSectionAlloc) == 0 || section.size == 0) continue;
        // The end is exclusive and summed in 64 bits: FFFF8000 plus 8000 gives 100000000, which 32
        // bits would wrap to 0 and let through.
        const std::uint64_t end = std::uint64_t{section.address} + section.size;
        if (end <= kSimulatorMemoryEnd) continue;
        return "** セクション " + section.name + " (" + Hex(section.address) + "-" + Hex(end - 1) +
               ") はシミュレータのメモリ (00000000-" + Hex(kSimulatorMemoryEnd - 1) +
               ") の外にあるので実行できません。シミュレータで動かすにはその中にリンクしてください";
    }
    return std::nullopt;
}

}  // namespace kobaru

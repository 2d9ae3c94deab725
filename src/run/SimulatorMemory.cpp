#include "run/SimulatorMemory.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace kobaru {

namespace {

std::string Hex(std::uint64_t value) {
    char text[20];
    std::snprintf(text, sizeof text, "%08llX", static_cast<unsigned long long>(value));
    return text;
}

std::string Range(const ElfSection& section) {
    return section.name + " (" + Hex(section.address) + "-" +
           Hex(std::uint64_t{section.address} + section.size - 1) + ")";
}

// A section's place in the memory: one or two ranges of offsets, as a section
// that runs past the memory's end wraps to its start.
struct Piece {
    std::uint64_t begin;
    std::uint64_t end;
    const ElfSection* section;
};

}  // namespace

std::optional<std::string> SectionsMeetInSimulatorMemory(const ElfImage& image) {
    std::vector<Piece> pieces;
    for (const ElfSection& section : image.sections) {
        if ((section.flags & kElfSectionAlloc) == 0 || section.size == 0) continue;
        if (section.size > kSimulatorMemorySize) {
            return "** セクション " + Range(section) +
                   " はシミュレータのメモリ (512 MiB) より大きいので実行できません";
        }
        const std::uint64_t begin = section.address % kSimulatorMemorySize;
        const std::uint64_t end = begin + section.size;
        if (end <= kSimulatorMemorySize) {
            pieces.push_back({begin, end, &section});
        } else {
            pieces.push_back({begin, kSimulatorMemorySize, &section});
            pieces.push_back({0, end - kSimulatorMemorySize, &section});
        }
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& a, const Piece& b) { return a.begin < b.begin; });
    // Sorted by their start, a piece meets an earlier one exactly when it
    // starts before the furthest end so far.
    const Piece* furthest = nullptr;
    for (const Piece& piece : pieces) {
        if (furthest != nullptr && piece.begin < furthest->end &&
            piece.section != furthest->section) {
            return "** セクション " + Range(*furthest->section) + " と " + Range(*piece.section) +
                   " はシミュレータの同じメモリに重なるので実行できません。シミュレータの"
                   "メモリはアドレスの下位 29 ビットで選ばれます";
        }
        if (furthest == nullptr || piece.end > furthest->end) furthest = &piece;
    }
    return std::nullopt;
}

}  // namespace kobaru

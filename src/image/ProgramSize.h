#pragma once
// How much of a board's memory a linked program takes, from its sections:
// ROM for what never changes at run time (code and constants), RAM for what
// does (initialised data and uninitialised data).
#include <cstdint>
#include <optional>
#include <string>

#include "image/ElfImage.h"

namespace kobaru {

struct ProgramSize {
    std::uint64_t rom = 0;  // allocated sections that are not writable
    std::uint64_t ram = 0;  // allocated writable sections, NOBITS ones included
    bool operator==(const ProgramSize&) const = default;
};

// Sections that take no memory at run time (symbols, debugging information,
// the name table) count for neither.
ProgramSize ProgramSizeOf(const ElfImage& image);

// The size of the program in the file at path; nullopt when the file is
// missing, cannot be read or is no sound ELF32 file.
std::optional<ProgramSize> ReadProgramSize(const std::string& path);

// "ROM 1234 バイト　RAM 56 バイト": an ideographic space between the two
// parts, the numbers in plain decimal digits.
std::string ProgramSizeText(const ProgramSize& size);

}  // namespace kobaru

/*
 * Adds up the section sizes of a linked program into ROM and RAM totals and words them for
 * display; a file that cannot be read or parsed ends the work before any adding.
 */
#include "image/ProgramSize.h"

#include "platform/FileSystem.h"

namespace kobaru {

ProgramSize ProgramSizeOf(const ElfImage& image) {
    // The 64-bit totals keep sums of 32-bit section sizes from wrapping.
    ProgramSize size;
    for (const ElfSection& section : image.sections) {
        if (!(section.flags & kElfSectionAlloc)) continue;
        if (section.flags & kElfSectionWrite)
            size.ram += section.size;
        else
            size.rom += section.size;
    }
    return size;
}

std::optional<ProgramSize> ReadProgramSize(const std::string& path) {
    const std::optional<std::string> bytes = ReadFileContents(path);
    if (!bytes) return std::nullopt;
    const std::optional<ElfImage> image = ReadElfImage(*bytes);
    if (!image) return std::nullopt;
    return ProgramSizeOf(*image);
}

std::string ProgramSizeText(const ProgramSize& size) {
    return "ROM " + std::to_string(size.rom) + " バイト　RAM " + std::to_string(size.ram) +
           " バイト";
}

}  // namespace kobaru

// Feeds any bytes to the ELF reader and checks what it promises: it reads
// nothing outside the bytes (AddressSanitizer watches), and what it accepts
// is backed by them: every header it lists took its full size in the file,
// and the names together are no longer than the file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "image/ElfImage.h"
#include "image/ProgramSize.h"

using namespace kobaru;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<ElfImage> image = ReadElfImage(bytes);
    if (!image) return 0;
    if (size < 52) std::abort();
    if (image->programHeaders.size() * 32 > size || image->sections.size() * 40 > size)
        std::abort();
    std::size_t nameBytes = 0;
    for (const ElfSection& section : image->sections) nameBytes += section.name.size();
    if (nameBytes > size) std::abort();
    const ProgramSize programSize = ProgramSizeOf(*image);
    if (programSize.rom + programSize.ram > image->sections.size() * 0xFFFFFFFFull) std::abort();
    ProgramSizeText(programSize);
    return 0;
}

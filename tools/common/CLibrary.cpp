/*
 * Locates the C library's headers and archives in the tool cache. Only the SuperHElf kind has such
 * a folder; for the other kind, or when the cached part is not complete, the folder is empty and
 * callers get "" or an empty list.
 */
#include "common/CLibrary.h"

#include <filesystem>

#include "platform/ToolCache.h"

namespace kobaru::tools {

namespace {

constexpr const char* kCachePart = "sh-elf-newlib";

std::string LibraryFolder(CompilerKind kind) {
    return kind == CompilerKind::SuperHElf ? CompleteCachedPart(kCachePart) : "";
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string CLibraryIncludeFolder(CompilerKind kind) {
    const std::string folder = LibraryFolder(kind);
    return folder.empty() ? "" : folder + "/include";
}

// "-m4" gives "ml/m4" for little-endian and "m4" for big-endian; "-m1" gives "ml" and ".". The "."
// keeps the joined path valid when no subfolder applies.
std::string CLibraryVariantFolder(const CpuType& library, ByteOrder order) {
    // -m1 is the compiler's default and has no folder of its own.
    const std::string option = library.compilerOption ? library.compilerOption : "";
    const std::string cpu = option == "-m1" || option.empty() ? "" : option.substr(1);
    const std::string endian = order == ByteOrder::Little ? "ml" : "";
    if (cpu.empty()) return endian.empty() ? "." : endian;
    return endian.empty() ? cpu : endian + "/" + cpu;
}

std::vector<std::string> CLibraryArchives(CompilerKind kind, const CpuType& program,
                                          ByteOrder order) {
    const std::string folder = LibraryFolder(kind);
    const CpuType* library = LibraryCpuFor(program);
    if (folder.empty() || !library || !library->compilerOption) return {};
    const std::string variant = folder + "/lib/" + CLibraryVariantFolder(*library, order);
    // Both archives have to exist or none is returned, so a caller never gets half a library.
    std::vector<std::string> archives{variant + "/libc.a", variant + "/libm.a"};
    for (const std::string& archive : archives)
        if (!IsRegularFile(archive)) return {};
    return archives;
}

}  // namespace kobaru::tools

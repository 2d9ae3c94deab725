#pragma once
// The standard C library (newlib) that scripts/build-sh-newlib.sh builds
// with the full compiler, for each CPU type and byte order, into the tool
// cache (platform/ToolCache.h):
//   CACHE/sh-elf-newlib/include/        its headers: SHC.exe searches them
//                                       after the project's and SHC_INC's
//   CACHE/sh-elf-newlib/lib/DIR/        libc.a and libm.a of one CPU type
//                                       and byte order: lnk links them after
//                                       the project's libraries, before
//                                       libgcc
// DIR is the compiler's name for the variant: "." for SH-1 big-endian, "ml"
// for its little-endian one, "m2", "ml/m2", ... "ml/m4". Only the full
// compiler's code goes with it.
#include <string>
#include <vector>

#include "common/CCompiler.h"
#include "common/CpuTypes.h"
#include "common/ElfHeader.h"

namespace kobaru::tools {

// The folder of the headers, "" when there is no C library for this kind of
// compiler.
std::string CLibraryIncludeFolder(CompilerKind kind);

// The library folder of a variant: "ml/m2" for -m2 little-endian.
std::string CLibraryVariantFolder(const CpuType& library, ByteOrder order);

// libc.a and libm.a for a program of that CPU type and byte order; empty
// when the library is missing or has no such variant.
std::vector<std::string> CLibraryArchives(CompilerKind kind, const CpuType& program,
                                          ByteOrder order);

}  // namespace kobaru::tools

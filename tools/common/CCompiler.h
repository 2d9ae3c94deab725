#pragma once
// The GNU C compiler behind SHC.exe (and behind lnk's choice of libgcc), and
// what each kind of it can do.
//
// Looked up in this order:
//   1. the program KOBARU_SH_CC names (a name looked up on PATH, or a path);
//   2. the full SuperH compiler scripts/build-sh-gcc.sh installs:
//      CACHE/sh-elf-gcc/bin/sh-elf-gcc, CACHE being KOBARU_CACHE_DIR, else
//      XDG_CACHE_HOME/kobaru, else ~/.cache/kobaru;
//   3. Debian's sh4-linux-gnu-gcc on PATH.
//
// C names carry a leading "_" in every object (main is _main), as the SuperH
// vendor's tools do: the sh-elf compiler does so by itself, Debian's compiler
// is told to with -fleading-underscore, and lnk gives it a libgcc whose names
// are prefixed the same way.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/CpuTypes.h"
#include "common/ElfHeader.h"

namespace kobaru::tools {

enum class CompilerKind {
    // sh-elf: code and libgcc for every type of the make options dialog, in
    // both byte orders; C names get "_" by themselves.
    SuperHElf,
    // sh4-linux-gnu (Debian's): SH-4 code only, libgcc for little-endian
    // only; C names get "_" only with -fleading-underscore.
    Sh4Linux,
};

struct CCompiler {
    std::string path;
    CompilerKind kind = CompilerKind::Sh4Linux;
};

// The variables a run of the compiler needs: its own folder leads PATH. The
// tools start GNU programs with their bare name as argv[0], and GCC finds
// its passes and libraries relative to where that name leads on PATH.
std::vector<std::string> CompilerRunEnvironment(const std::string& compilerPath);

// The kind a compiler is by its target (its -dumpmachine answer).
CompilerKind CompilerKindOfMachine(std::string_view machine);

// The cache folder the build script installs into (see above).
std::string CompilerCacheFolder();

// The full compiler in the cache when a complete one is there, else "".
std::string CachedCompilerPath();

// Finds the compiler as described above; nullopt when there is none. A
// program named by KOBARU_SH_CC is asked for its target.
std::optional<CCompiler> FindCCompiler();

// The compiler's options choosing the code for `cpu` in a byte order;
// nullopt when this kind of compiler makes no code for it.
std::optional<std::vector<std::string>> CompilerTargetOptions(CompilerKind kind,
                                                              std::string_view cpu,
                                                              ByteOrder order);

// Why `cpu` was refused, for the error line.
std::string UnsupportedCpuMessage(CompilerKind kind, std::string_view cpu);

// How to ask the compiler for the libgcc of a program's CPU type and byte
// order: the arguments printing its path, and whether its names still need
// the leading "_". nullopt when this kind of compiler has no such libgcc.
struct LibgccQuery {
    std::vector<std::string> args;
    bool prefixNames = false;
};
std::optional<LibgccQuery> LibgccQueryFor(CompilerKind kind, const CpuType& program,
                                          ByteOrder order);

}  // namespace kobaru::tools

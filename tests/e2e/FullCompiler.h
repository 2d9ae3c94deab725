#pragma once
// Tests that need the full SuperH compiler (scripts/build-sh-gcc.sh), or the
// C library and the simulator besides (build-sh-newlib.sh, build-sh-sim.sh), skip
// themselves where it is not built; with KOBARU_REQUIRE_FULL_COMPILER set,
// as CI sets it, they fail instead, so they can never pass by skipping there.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "common/CCompiler.h"
#include "common/CLibrary.h"
#include "run/SimulatorPrograms.h"

namespace kobaru::testing {

// "" when SHC.exe would use a full compiler, else why not.
inline std::string FullCompilerMissing() {
    const auto compiler = tools::FindCCompiler();
    if (compiler && compiler->kind == tools::CompilerKind::SuperHElf) return "";
    return "the full SuperH compiler is not built (bash scripts/build-sh-gcc.sh builds it into " +
           tools::CompilerCacheFolder() + ")";
}

// "" when the C library and the simulator are built beside the full
// compiler, else what is missing.
inline std::string SimulatorMissing() {
    if (std::string why = FullCompilerMissing(); !why.empty()) return why;
    if (tools::CLibraryIncludeFolder(tools::CompilerKind::SuperHElf).empty())
        return "the C library is not built (bash scripts/build-sh-newlib.sh)";
    if (FindSimulatorProgram(kSimulatorRunner, "").empty())
        return "the simulator is not built (bash scripts/build-sh-sim.sh)";
    return "";
}

}  // namespace kobaru::testing

#define KOBARU_NEED_FULL_COMPILER()                                          \
    do {                                                                     \
        const std::string why_ = ::kobaru::testing::FullCompilerMissing();   \
        if (!why_.empty()) {                                                 \
            if (std::getenv("KOBARU_REQUIRE_FULL_COMPILER")) FAIL() << why_; \
            GTEST_SKIP() << why_;                                            \
        }                                                                    \
    } while (0)

// The C library and the simulator take long to build: they are required
// only where KOBARU_REQUIRE_SIMULATOR is set.
#define KOBARU_NEED_SIMULATOR()                                          \
    do {                                                                 \
        const std::string why_ = ::kobaru::testing::SimulatorMissing();  \
        if (!why_.empty()) {                                             \
            if (std::getenv("KOBARU_REQUIRE_SIMULATOR")) FAIL() << why_; \
            GTEST_SKIP() << why_;                                        \
        }                                                                \
    } while (0)

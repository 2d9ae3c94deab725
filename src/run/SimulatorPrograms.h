#pragma once
// The SuperH simulator's programs: sh-elf-run, which runs a linked program,
// and sh-elf-gdb, the debugger with the simulator as its target. Each is
// found in this order, and never in the current folder (a project received
// from elsewhere could plant a program there):
//   1. the program a variable names (KOBARU_SH_RUN, KOBARU_SH_GDB): a path,
//      or a bare name looked up on PATH;
//   2. beside the compiler (the tool folder may bring its own);
//   3. the simulator scripts/build-sh-sim.sh builds into the tool cache
//      (platform/ToolCache.h): CACHE/sh-elf-sim/bin.
#include <string>

namespace kobaru {

struct SimulatorProgram {
    const char* variable;
    const char* name;
};

inline constexpr SimulatorProgram kSimulatorRunner{"KOBARU_SH_RUN", "sh-elf-run"};
inline constexpr SimulatorProgram kSimulatorDebugger{"KOBARU_SH_GDB", "sh-elf-gdb"};

// The program's path, "" when there is none.
std::string FindSimulatorProgram(const SimulatorProgram& program, const std::string& compilerPath);

// What the result pane says when it is missing: which command builds it.
std::string MissingSimulatorLine(const SimulatorProgram& program);

}  // namespace kobaru

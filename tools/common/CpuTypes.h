#pragma once
// What each CPU type of the make options means to the GNU tools.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kobaru::tools {

// The assembler's instruction set for a CPU type ("sh1" -> "sh"); nullopt
// for a type the assembler does not know. Letter case does not matter.
std::optional<std::string> AssemblerIsa(std::string_view cpu);

// The compiler's options for a CPU type; nullopt for a type the Debian
// compiler cannot generate code for (it is built for SH-4 only).
std::optional<std::vector<std::string>> CompilerCpuOptions(std::string_view cpu);

// CPU types the compiler accepts, for messages ("sh4").
std::string CompilerCpuList();

}  // namespace kobaru::tools

/*
 * Holds the four GNU programs as constants and works out the name to run for one of them, reading
 * the environment afresh at each call.
 */
#include "common/GnuPrograms.h"

#include <cstdlib>

namespace kobaru::tools {

const GnuProgram kGnuCompiler{"KOBARU_SH_CC", "sh4-linux-gnu-gcc", "GNU C compiler",
                              "gcc-sh4-linux-gnu"};
const GnuProgram kGnuAssembler{"KOBARU_SH_AS", "sh-elf-as", "GNU assembler", "binutils-sh-elf"};
const GnuProgram kGnuLinker{"KOBARU_SH_LD", "sh-elf-ld", "GNU linker", "binutils-sh-elf"};
const GnuProgram kGnuObjcopy{"KOBARU_SH_OBJCOPY", "sh-elf-objcopy", "GNU object copier",
                             "binutils-sh-elf"};

std::string GnuProgramName(const GnuProgram& program) {
    const char* value = std::getenv(program.variable);
    // An empty variable counts as unset, so the default stands.
    return value && *value ? std::string(value) : std::string(program.defaultName);
}

}  // namespace kobaru::tools

#pragma once
// The GNU programs behind our four tools. Each is found on PATH under its
// Debian name unless a variable names another program (a name or a path).
#include <string>

namespace kobaru::tools {

struct GnuProgram {
    const char* variable;     // overriding environment variable
    const char* defaultName;  // Debian's name, looked up on PATH
    const char* description;  // for the message when it is missing
    const char* package;      // the Debian package that brings it
};

extern const GnuProgram kGnuCompiler;   // sh4-linux-gnu-gcc
extern const GnuProgram kGnuAssembler;  // sh-elf-as
extern const GnuProgram kGnuLinker;     // sh-elf-ld
extern const GnuProgram kGnuObjcopy;    // sh-elf-objcopy

// The name to look up: the variable's value when set and not empty.
std::string GnuProgramName(const GnuProgram& program);

}  // namespace kobaru::tools

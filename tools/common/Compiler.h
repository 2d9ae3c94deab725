#pragma once
// SHC.exe: compiles one C source with the GNU C compiler (CCompiler.h says
// which one is used).
//
// Command line (all in one argument, as the make passes it):
//   -cpu=TYPE -code=machinecode|asmcode -optimize=0|1 [-nolist]
//   [-subcommand=FILE] SOURCE
// TYPE is sh1, sh2, sh2e, sh3, sh3e or sh4 with the full compiler, sh4 only
// with Debian's. Code is big-endian unless the subcommand file says
// endian=little.
// machinecode writes SOURCE's ".obj" (an ELF relocatable object), asmcode
// SOURCE's ".src" in GNU assembler syntax. Every source is compiled as C,
// whatever its extension (MAIN.C, x.cc and x.cpp too). The source is the
// text after the last option; it and the subcommand file may hold blanks
// and dashes (ArgumentText.h). -nolist is accepted and no listing is ever
// written. SHC_INC is the last include folder searched, SHC_TMP the folder
// of temporary files.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/ArgumentText.h"
#include "common/CCompiler.h"
#include "common/ToolSession.h"

namespace kobaru::tools {

// What the tool reads from its environment.
struct ToolEnvironment {
    std::string shcInc;  // SHC_INC
    std::string shcTmp;  // SHC_TMP
    static ToolEnvironment FromProcess();
};

struct CompileJob {
    std::string source;
    std::string output;  // SOURCE.obj or SOURCE.src
    bool assemblerOutput = false;
    std::vector<std::string> compilerArgs;   // up to, not including, "-o FILE SOURCE";
                                             // ends with "-x c"
    std::vector<std::string> assemblerArgs;  // up to, not including, "-o FILE INPUT"
};

// Reads the command line; the subcommand file's path and the source's,
// which stand side by side, are told apart by the files that exist.
ToolArguments ReadCompilerArguments(std::string_view text);

// Checks the options against what this kind of compiler can do and reads the
// subcommand file; every problem is reported to the session. nullopt when
// nothing can be compiled.
std::optional<CompileJob> PlanCompile(const ToolArguments& args, const ToolEnvironment& env,
                                      CompilerKind compiler, ToolSession& session);

// The whole tool: plan, run the GNU programs, report, summarise.
int RunCompilerTool(const std::string& argumentText, std::ostream& out);

}  // namespace kobaru::tools

#pragma once
// asmsh: assembles one source in GNU assembler syntax into the ".obj" beside
// it (an ELF relocatable object).
//
// Command line: SOURCE -cpu=TYPE [-subcommand=FILE]
// The source is the text before the first option; it and the subcommand file
// may hold blanks and dashes (ArgumentText.h). -cpu chooses the instruction set (sh1 sh2 sh2e sh2a
// sh3 sh3e sh4 sh4a sh2dsp sh3dsp). SHC_INC is searched for .include files.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/ArgumentText.h"
#include "common/Compiler.h"
#include "common/ToolSession.h"

namespace kobaru::tools {

struct AssembleJob {
    std::string source;
    std::string output;
    std::vector<std::string> assemblerArgs;  // up to, not including, "-o FILE SOURCE"
};

ToolArguments ReadAssemblerArguments(std::string_view text);

std::optional<AssembleJob> PlanAssemble(const ToolArguments& args, const ToolEnvironment& env,
                                        ToolSession& session);

int RunAssemblerTool(const std::string& argumentText, std::ostream& out);

}  // namespace kobaru::tools

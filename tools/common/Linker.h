#pragma once
// lnk: links objects and libraries into an ELF executable with the GNU linker.
//
// Command line: OBJ... [-library=FILE]... [-subcommand=FILE] -output=PATH
//               [-print=PATH]
// Object names without extension get ".obj"; names are resolved in the
// current folder (the make runs the linker in the project's folder). The
// result is PATH.abs; -print writes the map PATH.map. Object names are single
// words; the values of the options may hold blanks.
//
// Subcommands, one per line (";" or "#" begins a comment line):
//   start NAME[,NAME...]/ADDRESS   place sections from a hexadecimal address
//   entry SYMBOL                   the entry point
//   input FILE[,FILE...]           further objects
//   library FILE[,FILE...]         further libraries
// The byte order follows the first object.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/ArgumentText.h"
#include "common/LinkerScript.h"
#include "common/ToolSession.h"

namespace kobaru::tools {

struct LinkJob {
    std::vector<std::string> objects;
    std::vector<std::string> libraries;
    std::vector<SectionGroup> layout;
    std::string entry;       // "" for the linker's default
    std::string output;      // PATH.abs
    std::string map;         // PATH.map or ""
};

std::optional<LinkJob> PlanLink(const ToolArguments& args, ToolSession& session);

// The GNU linker's arguments for a job; `script` is the linker script's path.
std::vector<std::string> LinkerArguments(const LinkJob& job, bool bigEndian,
                                         const std::string& script);

int RunLinkerTool(const std::string& argumentText, std::ostream& out);

}  // namespace kobaru::tools

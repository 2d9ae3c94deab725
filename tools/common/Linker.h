#pragma once
// lnk: links objects and libraries into an ELF executable with the GNU linker.
//
// Command line: OBJ... [-library=FILE]... [-subcommand=FILE] -output=PATH
//               [-print=PATH]
// Object names without extension get ".obj"; names are resolved in the
// current folder (the make runs the linker in the project's folder). The
// result is PATH.abs; -print writes the map PATH.map. Object names are single
// words; the values of the options may hold blanks and dashes
// (ArgumentText.h). Both files are written under temporary names and put in
// place only once the link has succeeded (PendingOutput.h).
//
// Subcommands, one per line (";" or "#" begins a comment line):
//   start NAME[,NAME...]/ADDRESS   place sections from a hexadecimal address
//   entry SYMBOL                   the entry point
//   input FILE[,FILE...]           further objects
//   library FILE[,FILE...]         further libraries
// The byte order and the CPU type follow the objects; a mix of byte orders,
// or of CPU types none of which runs all the others' code, is refused. The
// compiler's libgcc for that type and byte order is linked after the
// project's libraries when the compiler has one (RuntimeLibrary.h).
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/ArgumentText.h"
#include "common/LinkerScript.h"
#include "common/ToolSession.h"

namespace kobaru::tools {

struct LinkJob {
    std::vector<std::string> objects;
    std::vector<std::string> libraries;
    std::vector<SectionGroup> layout;
    std::string entry;   // "" for the linker's default
    std::string output;  // PATH.abs
    std::string map;     // PATH.map or ""
};

ToolArguments ReadLinkerArguments(std::string_view text);

std::optional<LinkJob> PlanLink(const ToolArguments& args, ToolSession& session);

// The GNU linker's arguments for a job; `script` is the linker script's
// path, `libgcc` the compiler's helper library or "", `cLibrary` the C
// library's archives (CLibrary.h) or none.
std::vector<std::string> LinkerArguments(const LinkJob& job, bool bigEndian,
                                         const std::string& script, const std::string& libgcc = "",
                                         const std::vector<std::string>& cLibrary = {});

int RunLinkerTool(const std::string& argumentText, std::ostream& out);

}  // namespace kobaru::tools

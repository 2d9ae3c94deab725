#pragma once
// Rewrites the messages of the GNU compiler, assembler, linker and object copier
// into the form Kobaru's result pane recognises:
//   "main.c:12:5: error: msg"   -> "main.c(12) : error: msg"
//   "start.src:7: Error: msg"   -> "start.src(7) : error: msg"
//   "cc1: fatal error: msg"     -> "** SHC.exe: fatal error: msg"
// Lines that only give context ("main.c: In function 'f':") pass unchanged,
// apart from the GNU program's name, which becomes our tool's name.
#include <string>
#include <string_view>
#include <vector>

namespace kobaru::tools {

enum class MessageKind { Error, Warning, Note, Other };

struct RewrittenLine {
    std::string text;
    MessageKind kind = MessageKind::Other;
};

// `toolName` is our program's name ("SHC.exe", "asmsh", "lnk", "cnvs");
// `gnuPrograms` the names a GNU line may begin with ("sh-elf-ld", "cc1", ...).
RewrittenLine RewriteGnuLine(std::string_view line, std::string_view toolName,
                             const std::vector<std::string>& gnuPrograms);

// The same for a whole output text; lines end in "\n" and a last line without
// one is kept.
std::vector<RewrittenLine> RewriteGnuOutput(std::string_view output, std::string_view toolName,
                                            const std::vector<std::string>& gnuPrograms);

}  // namespace kobaru::tools

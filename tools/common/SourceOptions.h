#pragma once
// The subcommands the compiler and the assembler share:
//   include=DIR[,DIR...]         further include folders, searched first
//   define=NAME[=VALUE][,...]    macro (compiler) or symbol (assembler)
//   endian=big|little            byte order of the code, big by default
// Any other keyword is reported at its line as a warning and ignored.
#include <string>
#include <utility>
#include <vector>

#include "common/ToolSession.h"
#include "make/SubcommandFile.h"

namespace kobaru::tools {

struct SourceOptions {
    std::vector<std::string> includes;
    std::vector<std::pair<std::string, std::string>> defines;  // value "" when none
    bool littleEndian = false;
};

// Reads the subcommand file `path` into `options`; false (reported) when the
// file cannot be read or an entry is invalid.
bool ReadSourceSubcommands(const std::string& path, SourceOptions& options, ToolSession& session);

// Applies already parsed entries; `path` names the file in messages.
bool ApplySourceSubcommands(const std::vector<Subcommand>& entries, const std::string& path,
                            SourceOptions& options, ToolSession& session);

}  // namespace kobaru::tools

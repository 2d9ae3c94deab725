#pragma once
// cnvs: converts the linked ELF executable PATH.abs into Motorola S-records
// PATH.mot with the GNU object copier.
//
// Command line: PATH (without extension; a PATH ending in ".abs" is taken as
// the input itself). The converter has no options: the whole text is the
// path, blanks and dashes included. The ".mot" is written under a temporary
// name and put in place once it is complete (PendingOutput.h).
#include <ostream>
#include <string>
#include <string_view>

#include "common/ArgumentText.h"

namespace kobaru::tools {

struct ConvertJob {
    std::string input;   // PATH.abs
    std::string output;  // PATH.mot
};

ToolArguments ReadConverterArguments(std::string_view text);

ConvertJob PlanConvert(const std::string& path);

// The header record (S0) the GNU object copier writes for a file of that
// name, without line end.
std::string SRecordHeader(const std::string& name);

int RunConverterTool(const std::string& argumentText, std::ostream& out);

}  // namespace kobaru::tools

#pragma once
// cnvs: converts the linked ELF executable PATH.abs into Motorola S-records
// PATH.mot with the GNU object copier.
//
// Command line: PATH (without extension; a PATH ending in ".abs" is taken as
// the input itself). The path may hold blanks.
#include <ostream>
#include <string>

#include "common/ArgumentText.h"

namespace kobaru::tools {

struct ConvertJob {
    std::string input;   // PATH.abs
    std::string output;  // PATH.mot
};

ConvertJob PlanConvert(const std::string& path);

int RunConverterTool(const std::string& argumentText, std::ostream& out);

}  // namespace kobaru::tools

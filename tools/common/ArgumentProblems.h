#pragma once
// What a tool says about a command line it read (ArgumentText.h): a warning
// for each word that looks like an option but is none of its own, and one
// error when the line cannot be read with certainty.
#include "common/ArgumentText.h"
#include "common/ToolSession.h"

namespace kobaru::tools {

// False when the line cannot be read; the tool then plans nothing and
// removes no file.
bool ReportArgumentProblems(const ToolArguments& args, ToolSession& session);

}  // namespace kobaru::tools

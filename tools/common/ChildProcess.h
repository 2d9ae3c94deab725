#pragma once
// Finding and running the GNU programs our tools drive, over the platform's
// program search and program run.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ProgramRun.h"

namespace kobaru::tools {

using ChildResult = ProgramRun;

// Looks `name` up like a shell would: a name holding "/" is taken as it is,
// any other is searched in the absolute folders of PATH, never in the current
// folder (the project's folder, where a received project could plant a
// program of that name). Only an executable regular file counts.
std::optional<std::string> FindProgram(const std::string& name);

// Runs `program` (a path) with `args` (argv[1..]); `extraEnv` entries
// ("NAME=value") replace or add variables for the child only.
ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& extraEnv = {});

}  // namespace kobaru::tools

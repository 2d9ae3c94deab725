#pragma once
// Starts one GNU program directly (never through a shell) with standard input
// from /dev/null and standard output and error joined into one pipe, and
// collects everything it prints.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kobaru::tools {

struct ChildResult {
    bool started = false;
    std::string output;
    int exitStatus = -1;  // when it exited normally
    int signal = 0;       // when a signal ended it
    bool Succeeded() const { return started && signal == 0 && exitStatus == 0; }
};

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

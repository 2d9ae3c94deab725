#pragma once
// The command line of kobaru-make: options, then the one project file.
#include <optional>
#include <string>
#include <vector>

#include "make/ParallelSteps.h"

namespace kobaru {

struct MakeCommandOptions {
    std::string project;
    std::optional<std::string> settingsFile;
    std::optional<std::string> compiler;
    int jobs = 1;
    bool changedOnly = false;
    bool saveRepairs = false;
    // --run: after a make without errors, the program runs in the
    // simulator; --run-timeout SECONDS (which implies --run) ends it then.
    bool run = false;
    int runTimeout = 0;
    bool help = false;
    bool version = false;
};

// Options and values may be given as "--jobs 2" or "--jobs=2" ("-j 2" and
// "-j2" for the jobs); "--" ends the options. With --help or --version
// nothing else is needed. Otherwise exactly one project file must be named.
struct ParsedMakeCommand {
    std::optional<MakeCommandOptions> options;
    std::string error;  // the usage error when options is empty
};

ParsedMakeCommand ParseMakeCommandLine(const std::vector<std::string>& args);

}  // namespace kobaru

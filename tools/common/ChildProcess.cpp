#include "common/ChildProcess.h"

#include "platform/ProgramSearch.h"

namespace kobaru::tools {

std::optional<std::string> FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return IsExecutableFile(name) ? std::optional<std::string>(name) : std::nullopt;
    std::string found = FindProgramOnPath(name);
    if (found.empty()) return std::nullopt;
    return found;
}

ChildResult RunChild(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& extraEnv) {
    std::vector<std::string> argv;
    // GNU programs put their argv[0] before their messages; the bare name
    // keeps those lines short and recognisable.
    argv.push_back(program.substr(program.find_last_of('/') + 1));
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(program, argv, extraEnv);
}

}  // namespace kobaru::tools

#pragma once
// Running one program to its end and collecting everything it prints: what
// our tool programs do with the GNU programs they drive.
#include <string>
#include <vector>

namespace kobaru {

struct ProgramRun {
    bool started = false;
    std::string output;   // standard output and error, joined as printed
    int exitStatus = -1;  // when it exited normally
    int signal = 0;       // when a signal ended it
    bool Succeeded() const { return started && signal == 0 && exitStatus == 0; }
};

// Runs the program at `path` directly (never through a shell) with `argv`
// (argv[0] included), standard input empty, standard output and error one
// pipe, and `extraEnvironment` ("NAME=value") replacing or adding variables
// for it alone. It stays in our process group, so whoever stops us stops it,
// and it is ended (POSIX: SIGKILL) when we end in any way.
ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& argv,
                      const std::vector<std::string>& extraEnvironment = {});

}  // namespace kobaru

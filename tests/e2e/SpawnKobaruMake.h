#pragma once
// Starts kobaru-make as the tool folder holds it, with its standard output
// and error going to the files `out` and `err`; in a process group of its
// own when `ownGroup` is set, as a CI job runs it. -1 when it could not be
// started.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace kobaru::testing {

inline pid_t SpawnKobaruMake(std::vector<std::string> args, const std::string& out,
                             const std::string& err, bool ownGroup = false) {
    args.insert(args.begin(), KOBARU_MAKE);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    if (ownGroup) {
        posix_spawnattr_setpgroup(&attr, 0);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    }
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ) != 0) pid = -1;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for a kobaru-make SpawnKobaruMake started: its exit status, 128 and
// the signal's number when a signal ended it, -1 when there is nothing to
// wait for.
inline int WaitForKobaruMake(pid_t pid) {
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace kobaru::testing

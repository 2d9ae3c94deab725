/*
 * Runs a program to its end and gathers its standard output and error, mixed in one pipe, with its
 * exit status or ending signal. The caller is held up until then. The output is read to its end
 * before the child is reaped: waiting first could hang for good, with the program stuck on a full
 * pipe.
 */
#include "platform/ProgramRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/ChildProcess.h"
#include "platform/posix/UniqueFd.h"

namespace kobaru {

ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& argv,
                      const std::vector<std::string>& extraEnvironment) {
    ProgramRun run;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return run;
    UniqueFd readEnd(fds[0]);
    UniqueFd writeEnd(fds[1]);
    const UniqueFd nothing(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (!nothing) return run;

    ChildLaunch launch;
    launch.path = path;
    launch.argv = argv;
    launch.stdinFd = nothing.get();
    launch.stdoutFd = writeEnd.get();
    launch.stderrFd = writeEnd.get();
    launch.ownSession = false;
    launch.endsWithStarter = true;
    launch.extraEnvironment = extraEnvironment;
    const pid_t pid = StartChild(launch);
    // Our copy of the write end goes, so the read ends when the program and
    // whatever it started are done.
    writeEnd.reset();
    // A failed start shows as started still being false; both pipe ends close by themselves.
    if (pid < 0) return run;
    run.started = true;

    char chunk[8192];
    // A read error ends the loop as the end of the output does, keeping what has arrived.
    for (;;) {
        const ssize_t n = ::read(readEnd.get(), chunk, sizeof chunk);
        if (n > 0)
            run.output.append(chunk, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    int status = 0;
    // A signal handled here may interrupt the wait, which then has to be repeated.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
}

}  // namespace kobaru

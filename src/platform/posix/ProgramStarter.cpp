/*
 * Starts a program that runs on independently of us, with its standard streams on /dev/null. The
 * caller learns only whether the start succeeded; the child's later end is left to ReapWhenEnded,
 * so nothing here waits for it.
 */
#include "platform/ProgramStarter.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/posix/ChildProcess.h"
#include "platform/posix/UniqueFd.h"

namespace kobaru {

bool DetachedProgramStarter::StartDetached(const std::string& program,
                                           const std::vector<std::string>& args,
                                           const std::string& workDir) {
    const std::string path = ResolveProgramPath(program, /*supplyExe=*/false);
    if (path.empty()) return false;
    UniqueFd null(::open("/dev/null", O_RDWR | O_CLOEXEC));
    if (!null) return false;
    // open gives the lowest free number, say 0. Duplicating 0 onto itself would leave its
    // close-on-exec flag set, and the program would start without that stream.
    if (null.get() <= 2) {
        // Our own standard streams are closed; keep /dev/null clear of 0-2 so
        // placing it there in the child is a real copy.
        null.reset(::fcntl(null.get(), F_DUPFD_CLOEXEC, 3));
        if (!null) return false;
    }
    std::vector<std::string> argv;
    argv.reserve(args.size() + 1);
    // The program sees its name as the caller wrote it, not the resolved path.
    argv.push_back(program);
    argv.insert(argv.end(), args.begin(), args.end());
    // The defaults left in place give the child its own session and let it outlive the starting
    // thread.
    const pid_t pid = StartChild({.path = path,
                                  .argv = std::move(argv),
                                  .workDir = workDir,
                                  .stdinFd = null.get(),
                                  .stdoutFd = null.get(),
                                  .stderrFd = null.get()});
    if (pid < 0) return false;
    ReapWhenEnded(pid);
    return true;
}

}  // namespace kobaru

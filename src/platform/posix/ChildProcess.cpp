#include "platform/posix/ChildProcess.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/CommandLineSplit.h"
#include "platform/FileSystem.h"
#include "platform/ProgramSearch.h"
#include "platform/posix/UniqueFd.h"
#include "text/PathRules.h"

extern char** environ;

namespace kobaru {

namespace {

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// A name without "/" from PATH only (as execvp looks, never in the current
// folder); with supplyExe, a name without extension that no folder holds is
// looked for once more with ".exe" appended.
std::string FindOnPath(const std::string& name, bool supplyExe) {
    std::string found = FindProgramOnPath(name);
    if (found.empty() && supplyExe && ExtensionPart(name, PathStyle::Posix).empty())
        found = FindProgramOnPath(name + ".exe");
    return found;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Our environment with each extra "NAME=value" entry replacing the variable of
// that name or added after the others.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> merged;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry(*e);
        bool replaced = false;
        for (const std::string& x : extra) replaced = replaced || nameOf(x) == nameOf(entry);
        if (!replaced) merged.push_back(entry);
    }
    merged.insert(merged.end(), extra.begin(), extra.end());
    return merged;
}

}  // namespace

std::string ResolveProgramPath(const std::string& program, bool supplyExe) {
    if (program.empty()) return {};
    if (program.find('/') == std::string::npos) return FindOnPath(program, supplyExe);
    std::string path = program;
    // The child changes its folder before it executes the program, so a
    // relative name is made absolute against ours first.
    if (path.front() != '/')
        path = JoinWithSeparatorIfNeeded(CurrentFolder(), path, PathStyle::Posix);
    if (supplyExe && !Exists(path) && ExtensionPart(path, PathStyle::Posix).empty() &&
        Exists(path + ".exe"))
        path += ".exe";
    return path;
}

ProgramCommand ResolveCommandLine(const std::string& commandLine, bool supplyExe) {
    if (!commandLine.empty() && commandLine.front() != '"' && !IsBlank(commandLine.front())) {
        // Each end of a blank-separated word before the first quote ends a
        // prefix; the line's end ends the last one.
        const std::size_t quote = commandLine.find('"');
        const std::size_t limit = quote == std::string::npos ? commandLine.size() : quote;
        bool first = true;
        for (std::size_t i = 1; i <= limit; ++i) {
            if (i < commandLine.size() && !IsBlank(commandLine[i])) continue;
            if (IsBlank(commandLine[i - 1])) continue;
            const std::string prefix = commandLine.substr(0, i);
            if (first || prefix.find('/') != std::string::npos) {
                const std::string path = ResolveProgramPath(prefix, supplyExe);
                if (!path.empty() && IsExecutableFile(path)) {
                    ProgramCommand command{path, {prefix}};
                    const std::vector<std::string> args =
                        SplitArguments(std::string_view(commandLine).substr(i));
                    command.argv.insert(command.argv.end(), args.begin(), args.end());
                    return command;
                }
            }
            first = false;
        }
    }
    ProgramCommand command;
    command.argv = SplitCommandLine(commandLine);
    command.path = ResolveProgramPath(command.argv.front(), supplyExe);
    return command;
}

ProgramCommand ResolveKnownProgram(const std::string& program, const std::string& commandLine,
                                   bool supplyExe) {
    const std::size_t end = program.size();
    if (program.empty() || commandLine.compare(0, end, program) != 0 ||
        (end < commandLine.size() && !IsBlank(commandLine[end]) && commandLine[end] != '"'))
        return ResolveCommandLine(commandLine, supplyExe);
    ProgramCommand command{ResolveProgramPath(program, supplyExe), {program}};
    const std::vector<std::string> args = SplitArguments(std::string_view(commandLine).substr(end));
    command.argv.insert(command.argv.end(), args.begin(), args.end());
    return command;
}

namespace {

// Everything the child does between vfork and exec, prepared beforehand: it
// shares our memory until the exec, so it may only make system calls.
struct ChildSetup {
    const char* path;
    char* const* argv;
    char* const* envp;
    const char* workDir;  // nullptr keeps ours
    int fds[3];
    bool ownSession;
    bool endsWithStarter;
    pid_t starter;
    int report;  // close-on-exec pipe end that gets errno when the start fails
    int highestFd;
};

// Places `fd` at `target`, also when it already is there (then only its
// close-on-exec flag goes).
bool PlaceAt(int fd, int target) {
    if (fd == target) return ::fcntl(fd, F_SETFD, 0) == 0;
    return ::dup2(fd, target) == target;
}

[[noreturn]] void ExecChild(const ChildSetup& setup) {
    // Default handling for every signal and then an empty mask, so a signal
    // we ignore or handle reaches the program with its default meaning (a
    // tool whose pipe we closed ends).
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int signal = 1; signal < NSIG; ++signal)
        if (signal != SIGKILL && signal != SIGSTOP) ::sigaction(signal, &byDefault, nullptr);

    bool ok = !setup.ownSession || ::setsid() >= 0;
    if (ok && setup.endsWithStarter) {
        // The starter may have ended before this took hold: then end now.
        ok = ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0;
        if (ok && ::getppid() != setup.starter) _exit(127);
    }
    for (int i = 0; ok && i < 3; ++i) ok = PlaceAt(setup.fds[i], i);
    // Descriptors other parts of the program opened without close-on-exec
    // must not leak into the child (a leaked pipe end would hide the end of
    // another tool's output).
    // The report's end stays until the exec closes it.
    const auto report = static_cast<unsigned>(setup.report);
    if (ok && !((report == 3 || ::syscall(SYS_close_range, 3u, report - 1, 0u) == 0) &&
                ::syscall(SYS_close_range, report + 1, ~0u, 0u) == 0))
        for (int fd = 3; fd <= setup.highestFd; ++fd)
            if (fd != setup.report) ::close(fd);
    if (ok && setup.workDir) ok = ::chdir(setup.workDir) == 0;
    if (ok) {
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(setup.path, setup.argv, setup.envp);
    }
    const int error = errno;
    [[maybe_unused]] const ssize_t n = ::write(setup.report, &error, sizeof error);
    _exit(127);
}

}  // namespace

pid_t StartChild(const ChildLaunch& launch) {
    if (launch.path.empty() || launch.argv.empty()) return -1;
    std::vector<char*> argv;
    for (const std::string& a : launch.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envTexts;
    std::vector<char*> envp;
    if (!launch.extraEnvironment.empty()) {
        envTexts = MergedEnvironment(launch.extraEnvironment);
        for (std::string& e : envTexts) envp.push_back(e.data());
        envp.push_back(nullptr);
    }

    // The start's failure comes back through a pipe that the exec closes.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return -1;
    UniqueFd reportRead(report[0]);
    UniqueFd reportWrite(report[1]);
    // Above the standard descriptors, which the child replaces.
    if (reportWrite.get() <= 2) {
        reportWrite.reset(::fcntl(report[1], F_DUPFD_CLOEXEC, 3));
        if (!reportWrite) return -1;
    }
    struct rlimit files {};
    ::getrlimit(RLIMIT_NOFILE, &files);
    const ChildSetup setup{
        launch.path.c_str(),
        argv.data(),
        envp.empty() ? environ : envp.data(),
        launch.workDir.empty() ? nullptr : launch.workDir.c_str(),
        {launch.stdinFd, launch.stdoutFd, launch.stderrFd},
        launch.ownSession,
        launch.endsWithStarter,
        ::getpid(),
        reportWrite.get(),
        files.rlim_cur == RLIM_INFINITY || files.rlim_cur > 65536
            ? 65535
            : static_cast<int>(files.rlim_cur) - 1,
    };

    // No handler of ours may run in the child while it shares our memory.
    sigset_t all, previous;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t pid = ::vfork();
    if (pid == 0) ExecChild(setup);
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    reportWrite.reset();
    if (pid < 0) {
        errno = forkError;
        return -1;
    }
    int error = 0;
    ssize_t got;
    do got = ::read(reportRead.get(), &error, sizeof error);
    while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof error)) {
        // Nothing runs: the child ended before it became the program.
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        errno = error;
        return -1;
    }
    return pid;
}

bool MakeChildPipe(ChildPipe& pipe) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    UniqueFd ends[2] = {UniqueFd(fds[0]), UniqueFd(fds[1])};
    for (UniqueFd& end : ends) {
        if (end.get() > 2) continue;
        const int moved = ::fcntl(end.get(), F_DUPFD_CLOEXEC, 3);
        if (moved < 0) return false;
        end.reset(moved);
    }
    pipe.readEnd = std::move(ends[0]);
    pipe.writeEnd = std::move(ends[1]);
    return true;
}

int OpenChildHandle(pid_t pid) {
    // Through syscall(): the C library's own wrapper is missing in older ones.
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

void ReapWhenEnded(pid_t pid) {
    if (pid <= 0) return;
    int status = 0;
    pid_t r;
    do r = ::waitpid(pid, &status, WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r != 0) return;  // reaped, or not ours to reap
    try {
        std::thread([pid] {
            int st = 0;
            while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the zombie is the lesser evil than blocking.
    }
}

void SignalProcessGroup(pid_t group, int signal) {
    if (group > 0) ::kill(-group, signal);
}

bool ProcessGroupHasOthers(pid_t group, pid_t except) {
    DIR* proc = ::opendir("/proc");
    if (!proc) return false;
    bool found = false;
    while (!found) {
        const dirent* entry = ::readdir(proc);
        if (!entry) break;
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (*end != '\0' || pid <= 0 || pid == except) continue;
        // One system call tells most processes apart; only a member of the
        // group has its state read, which tells a zombie.
        if (::getpgid(static_cast<pid_t>(pid)) != group) continue;
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
        std::FILE* file = std::fopen(path, "re");
        if (!file) continue;
        char line[512];
        const bool read = std::fgets(line, sizeof line, file) != nullptr;
        std::fclose(file);
        if (!read) continue;
        // "pid (name) state ppid pgrp ...": the name may hold anything, so
        // the fields are counted from its closing parenthesis.
        const char* close = std::strrchr(line, ')');
        char state = 0;
        long ppid = 0, pgrp = 0;
        if (close && std::sscanf(close + 1, " %c %ld %ld", &state, &ppid, &pgrp) == 3)
            found = pgrp == group && state != 'Z' && state != 'X';
    }
    ::closedir(proc);
    return found;
}

}  // namespace kobaru

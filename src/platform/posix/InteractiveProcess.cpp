#include "platform/InteractiveProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <mutex>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/posix/ChildProcess.h"
#include "platform/posix/ToolGroups.h"
#include "platform/posix/UniqueFd.h"

namespace kobaru {

namespace {

using Clock = std::chrono::steady_clock;

// After Kill, how long the destructor waits for the program to end before
// it is left to be reaped in the background.
constexpr std::chrono::milliseconds kKilledWait{1000};
// Without a descriptor that tells of the program's end, it is asked this
// often while WaitForExit waits.
constexpr std::chrono::milliseconds kEndPollInterval{5};
// One read takes no more than a pipe holds.
constexpr std::size_t kLargestRead = std::size_t{64} * 1024;

// When a wait of `timeout` from now is over; max() for one too long to
// matter, so the sum cannot overflow.
Clock::time_point DueAfter(std::chrono::milliseconds timeout) {
    if (timeout <= std::chrono::milliseconds::zero()) return Clock::now();
    if (timeout >= std::chrono::hours(24 * 365)) return Clock::time_point::max();
    return Clock::now() + timeout;
}

// What poll() takes for the time left until `due`: -1 for no end.
int MillisecondsUntil(Clock::time_point due) {
    if (due == Clock::time_point::max()) return -1;
    const Clock::time_point now = Clock::now();
    if (due <= now) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

// How the child ended, looked at without reaping it; false while it runs.
bool EndOf(pid_t pid, siginfo_t& info) {
    info = {};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

}  // namespace

struct InteractiveProcess::State {
    bool startTried = false;
    pid_t pid = -1;
    UniqueFd input;      // the write end of its standard input
    UniqueFd output;     // the read end of its standard output and error
    UniqueFd endHandle;  // readable once it has ended; invalid on old kernels
    bool outputEnded = false;

    // Between a signal of ours and the release of its group: once the group
    // is released the number may be reaped and pass to another process.
    std::mutex mutex;
    bool released = false;
    std::optional<int> exitCode;

    // Waits until the program has ended or `due` has come; true when it has.
    bool WaitForEnd(Clock::time_point due) {
        siginfo_t info;
        if (endHandle) {
            pollfd end{endHandle.get(), POLLIN, 0};
            int ready;
            while ((ready = ::poll(&end, 1, MillisecondsUntil(due))) < 0 && errno == EINTR) {
            }
            if (ready < 0) return EndOf(pid, info);
            return ready > 0;
        }
        while (!EndOf(pid, info)) {
            if (Clock::now() >= due) return false;
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now());
            std::this_thread::sleep_for(std::min(left, kEndPollInterval));
        }
        return true;
    }

    // With the mutex held: hands the ended program to the tool groups, which
    // reap it once nothing of its group runs and forget the group then.
    void Release() {
        if (released) return;
        released = true;
        ReleaseToolGroup(pid);
    }
};

InteractiveProcess::InteractiveProcess() : state_(std::make_unique<State>()) {}

InteractiveProcess::~InteractiveProcess() {
    State& s = *state_;
    if (s.pid <= 0) return;
    Kill();
    s.WaitForEnd(DueAfter(kKilledWait));
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.Release();
}

bool InteractiveProcess::Start(const std::string& program, const std::vector<std::string>& args,
                               const std::string& workDir, int& error) {
    State& s = *state_;
    if (s.startTried) {
        error = EBUSY;
        return false;
    }
    s.startTried = true;
    if (program.empty()) {
        error = ENOENT;
        return false;
    }
    // The child changes its folder before it executes the program, so a
    // relative name is made absolute against ours first.
    const std::string path = program.front() == '/' ? program : AbsolutePath(program);
    ChildPipe in, out;
    if (!MakeChildPipe(in) || !MakeChildPipe(out)) {
        error = errno;
        return false;
    }
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    // The parent-death signal follows the thread that started the child: tied
    // to the main thread it means our process's end; tied to another it
    // would end the program with a thread that may be gone long before us.
    const pid_t pid = StartToolChild({.path = path,
                                      .argv = argv,
                                      .workDir = workDir,
                                      .stdinFd = in.readEnd.get(),
                                      .stdoutFd = out.writeEnd.get(),
                                      .stderrFd = out.writeEnd.get(),
                                      .endsWithStarter = ::gettid() == ::getpid()});
    const int startError = errno;
    // From here its output ends as soon as it (and whatever it handed the
    // ends to) has closed them, and a write meets a closed pipe once nothing
    // of it reads its input any more.
    in.readEnd.reset();
    out.writeEnd.reset();
    if (pid < 0) {
        error = startError;
        return false;
    }
    s.pid = pid;
    s.input = std::move(in.writeEnd);
    s.output = std::move(out.readEnd);
    s.endHandle.reset(OpenChildHandle(pid));
    return true;
}

bool InteractiveProcess::Write(std::string_view text) {
    State& s = *state_;
    if (!s.input) return false;
    // A pipe has no flag that keeps a write from raising SIGPIPE (our stop
    // handling would take it for a request to end), so the signal is held
    // back in this thread for the write, and one that the write raised is
    // taken before it is let through again. One that was already waiting is
    // left as it was.
    sigset_t pipeOnly, previous, pending;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
    sigemptyset(&pending);
    ::sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;

    bool written = true;
    int writeError = 0;
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(s.input.get(), text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            written = false;
            writeError = errno;
            break;
        }
    }
    if (!written && writeError == EPIPE && !wasPending) {
        const timespec none{0, 0};
        while (::sigtimedwait(&pipeOnly, nullptr, &none) < 0 && errno == EINTR) {
        }
    }
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return written;
}

InteractiveProcess::ReadResult InteractiveProcess::Read(std::string& out,
                                                        std::chrono::milliseconds timeout,
                                                        std::size_t maxBytes) {
    State& s = *state_;
    if (!s.output || s.outputEnded) return ReadResult::Ended;
    const Clock::time_point due = DueAfter(timeout);
    pollfd ready{s.output.get(), POLLIN, 0};
    for (;;) {
        const int n = ::poll(&ready, 1, MillisecondsUntil(due));
        if (n > 0) break;
        if (n == 0) return ReadResult::Timeout;
        if (errno == EINTR) continue;
        // Nothing can be waited for: the reading ends as a failed read would.
        s.outputEnded = true;
        return ReadResult::Ended;
    }
    char chunk[kLargestRead];
    const std::size_t want = std::clamp<std::size_t>(maxBytes, 1, sizeof chunk);
    ssize_t got;
    do got = ::read(s.output.get(), chunk, want);
    while (got < 0 && errno == EINTR);
    if (got > 0) {
        out.append(chunk, static_cast<std::size_t>(got));
        return ReadResult::Data;
    }
    s.outputEnded = true;
    return ReadResult::Ended;
}

void InteractiveProcess::Interrupt() {
    State& s = *state_;
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (s.pid > 0 && !s.released) ::kill(s.pid, SIGINT);
}

void InteractiveProcess::Kill() {
    State& s = *state_;
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (s.pid > 0 && !s.released) SignalProcessGroup(s.pid, SIGKILL);
}

std::optional<int> InteractiveProcess::WaitForExit(std::chrono::milliseconds timeout) {
    State& s = *state_;
    if (s.pid <= 0) return std::nullopt;
    {
        const std::lock_guard<std::mutex> lock(s.mutex);
        if (s.released) return s.exitCode;
    }
    if (!s.WaitForEnd(DueAfter(timeout))) return std::nullopt;
    siginfo_t info;
    if (!EndOf(s.pid, info)) return std::nullopt;
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.released) {
        s.exitCode = info.si_code == CLD_EXITED ? std::optional<int>(info.si_status) : std::nullopt;
        // A process it left in its group keeps the group ours to end.
        if (!ProcessGroupHasOthers(s.pid, s.pid)) s.Release();
    }
    return s.exitCode;
}

bool InteractiveProcess::Running() {
    State& s = *state_;
    if (s.pid <= 0) return false;
    const std::lock_guard<std::mutex> lock(s.mutex);
    siginfo_t info;
    return !s.released && !EndOf(s.pid, info);
}

}  // namespace kobaru

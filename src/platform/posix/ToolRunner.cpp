#include "platform/ToolRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/ToolCapture.h"
#include "platform/posix/ChildProcess.h"
#include "platform/posix/ToolGroups.h"
#include "platform/posix/UniqueFd.h"

namespace kobaru {

namespace {

using Clock = std::chrono::steady_clock;

// How long a tool whose output has ended may take to end before it is left
// to be reaped in the background.
constexpr int kEndingToolWaitMs = 50;
// A caller that wants the exit code waits longer for it.
constexpr int kExitCodeWaitMs = 5000;
// While a stopped tool's group winds down there is nothing to wait on: it
// is looked at this often.
constexpr std::chrono::milliseconds kGroupCheckInterval{10};
// After SIGKILL, how long the group may take to vanish before the run ends
// all the same (a process held up inside the kernel ends when it returns).
constexpr std::chrono::milliseconds kKilledGroupWait{1000};
// Without an event descriptor for the stop, this often the request is read.
constexpr std::chrono::milliseconds kStopPollInterval{20};
// Without a descriptor that tells of the tool's end, this often it is asked.
constexpr std::chrono::milliseconds kEndPollInterval{20};
// Once the tool has ended while its output pipe is still open, its group is
// looked at after the first interval, then ever less often up to the last.
constexpr std::chrono::milliseconds kFirstGroupLook{5};
constexpr std::chrono::milliseconds kLongestGroupLook{100};

// The signal that ended the child, looked at without reaping it; 0 when it
// ended on its own or has not ended yet.
// How an ended tool ended: by a signal (its number), or with an exit code.
struct ToolEnd {
    int signal = 0;
    std::optional<int> exitCode;
};

ToolEnd HowToolEnded(pid_t pid) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
        info.si_pid != pid)
        return {};
    if (info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED) return {info.si_status, {}};
    if (info.si_code == CLD_EXITED) return {0, info.si_status};
    return {};
}

std::string SignalName(int signal) {
    const char* abbreviation = ::sigabbrev_np(signal);
    return abbreviation ? std::string("SIG") + abbreviation : "signal " + std::to_string(signal);
}

int MillisecondsUntil(Clock::time_point due, Clock::time_point now) {
    if (due == Clock::time_point::max()) return -1;
    if (due <= now) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

// One started tool: its output read into the buffer, the watch told, and
// the stop carried out on its process group, whose number is the tool's.
class ToolRun {
public:
    ToolRun(pid_t pid, int out, UniqueFd& input, char* buffer, std::size_t capacity,
            const ToolRunWatch& watch)
        : pid_(pid), out_(out), input_(input), watch_(watch), capture_(buffer, capacity, watch) {
        // Tells us when the tool itself has ended; without it (an old
        // kernel) the tool is asked now and then.
        pidfd_.reset(OpenChildHandle(pid));
        if (watch_.stop) {
            wakefd_.reset(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
            if (wakefd_) {
                const int fd = wakefd_.get();
                wake_ = watch_.stop->OnRequest([fd] {
                    const std::uint64_t one = 1;
                    [[maybe_unused]] const ssize_t n = ::write(fd, &one, sizeof one);
                });
            }
        }
    }
    ToolRun(const ToolRun&) = delete;
    ToolRun& operator=(const ToolRun&) = delete;

    // The stop request forgets its wake-up before the descriptor it writes
    // to is closed.
    ~ToolRun() { wake_ = {}; }

    ToolRunEnd Run() {
        for (;;) {
            if (stop_ == StopPhase::None && watch_.stop && watch_.stop->Requested()) BeginStop();
            if (stop_ == StopPhase::None) {
                if (!capture_.Reading()) break;
                if (!toolEnded_ && !pidfd_.valid() && Clock::now() >= nextLook_) {
                    if (ToolEndedWithoutHandle())
                        ToolEnded();
                    else
                        nextLook_ = Clock::now() + kEndPollInterval;
                }
                if (toolEnded_ && Clock::now() >= nextLook_) {
                    // Something of the tool holds the pipe. Once nothing of
                    // its group runs, what is waiting is the rest of the
                    // output: a process that left the group is not waited for.
                    if (!ProcessGroupHasOthers(pid_, pid_)) {
                        ReadWaiting();
                        break;
                    }
                    lookInterval_ = std::min(lookInterval_ * 2, kLongestGroupLook);
                    nextLook_ = Clock::now() + lookInterval_;
                }
            } else if (StopDone()) {
                break;
            }
            Wait();
            capture_.TickIfDue();
        }
        return capture_.End();
    }

    // After the pipe is closed: the tool reaped, now or in the background,
    // once it and its group have ended.
    void Finish() {
        // A tool whose output has ended is normally ending itself. Reaping it
        // once it has is much cheaper than leaving it to end beside the next
        // tool's start (which then waits for the processor on a busy
        // machine); one that runs on is left to the background after a
        // moment.
        if (pidfd_.valid() && !toolEnded_) {
            pollfd end{pidfd_.get(), POLLIN, 0};
            const int wait = watch_.exited ? kExitCodeWaitMs : kEndingToolWaitMs;
            while (::poll(&end, 1, wait) < 0 && errno == EINTR) {
            }
        }
        end_ = HowToolEnded(pid_);
        ReleaseToolGroup(pid_);
    }

    // After Finish: how the tool was seen to end.
    const ToolEnd& End() const { return end_; }

private:
    enum class StopPhase { None, Polite, Forced };

    // The leader is reaped only after the run, so its number cannot pass to
    // another process group while signals still go to this one.
    void BeginStop() {
        SignalProcessGroup(pid_, SIGTERM);
        stop_ = StopPhase::Polite;
        stopDeadline_ = Clock::now() + kStopGrace;
        capture_.MarkStopped();
    }

    bool StopDone() {
        if (!toolEnded_ && !pidfd_.valid() && ToolEndedWithoutHandle()) ToolEnded();
        if (toolEnded_ && !ProcessGroupHasOthers(pid_, pid_)) return true;
        const Clock::time_point now = Clock::now();
        if (stop_ == StopPhase::Polite && now >= stopDeadline_) {
            SignalProcessGroup(pid_, SIGKILL);
            stop_ = StopPhase::Forced;
            stopDeadline_ = now + kKilledGroupWait;
        } else if (stop_ == StopPhase::Forced && now >= stopDeadline_) {
            return true;
        }
        return false;
    }

    bool ToolEndedWithoutHandle() const {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == pid_;
    }

    // Nothing will ever be written to the tool's standard input: a process
    // of its group that reads it goes on once the tool is gone.
    void ToolEnded() {
        toolEnded_ = true;
        input_.reset();
        lookInterval_ = kFirstGroupLook;
        nextLook_ = Clock::now() + lookInterval_;
    }

    // Waits for output, the tool's end, a stop, or the moment something is
    // due, and handles what came.
    void Wait() {
        pollfd fds[3];
        nfds_t count = 0;
        int outAt = -1, endAt = -1, wakeAt = -1;
        if (capture_.Reading()) {
            outAt = static_cast<int>(count);
            fds[count++] = {out_, POLLIN, 0};
        }
        if (!toolEnded_ && pidfd_.valid()) {
            endAt = static_cast<int>(count);
            fds[count++] = {pidfd_.get(), POLLIN, 0};
        }
        if (stop_ == StopPhase::None && wakefd_.valid()) {
            wakeAt = static_cast<int>(count);
            fds[count++] = {wakefd_.get(), POLLIN, 0};
        }
        const Clock::time_point now = Clock::now();
        Clock::time_point due = watch_.tick ? capture_.NextTick() : Clock::time_point::max();
        if (stop_ != StopPhase::None) {
            due = std::min(
                due, (toolEnded_ || !pidfd_.valid()) ? now + kGroupCheckInterval : stopDeadline_);
        } else {
            if (watch_.stop && !wakefd_.valid()) due = std::min(due, now + kStopPollInterval);
            if (toolEnded_ || !pidfd_.valid()) due = std::min(due, nextLook_);
        }

        if (::poll(fds, count, MillisecondsUntil(due, now)) < 0) {
            if (errno == EINTR) return;
            // Nothing can be waited for: end the reading as a failed read would.
            capture_.EndReading();
            toolEnded_ = true;
            return;
        }
        if (wakeAt >= 0 && fds[wakeAt].revents != 0) {
            std::uint64_t count64;
            [[maybe_unused]] const ssize_t n = ::read(wakefd_.get(), &count64, sizeof count64);
        }
        if (endAt >= 0 && fds[endAt].revents != 0) ToolEnded();
        if (outAt >= 0 && fds[outAt].revents != 0) ReadOnce();
    }

    // One read of at most a chunk; false when nothing came.
    bool ReadOnce() {
        const ssize_t n = ::read(out_, capture_.Next(), capture_.Chunk());
        if (n < 0 && errno == EINTR) return true;
        if (n <= 0) {
            // The end of the output, or nothing waiting in a pipe we no
            // longer wait on.
            if (n == 0 || errno != EAGAIN || stop_ == StopPhase::None) capture_.EndReading();
            return false;
        }
        capture_.Took(static_cast<std::size_t>(n));
        return true;
    }

    void ReadWaiting() {
        ::fcntl(out_, F_SETFL, ::fcntl(out_, F_GETFL) | O_NONBLOCK);
        while (capture_.Reading() && ReadOnce()) {
        }
    }

    const pid_t pid_;
    const int out_;
    UniqueFd& input_;
    const ToolRunWatch& watch_;
    ToolCapture capture_;
    UniqueFd pidfd_;
    UniqueFd wakefd_;
    StopRequest::Subscription wake_;
    bool toolEnded_ = false;
    StopPhase stop_ = StopPhase::None;
    Clock::time_point stopDeadline_;
    ToolEnd end_;
    // When the tool's end (without a handle) or its group is looked at next.
    Clock::time_point nextLook_ = Clock::now();
    std::chrono::milliseconds lookInterval_ = kFirstGroupLook;
};

}  // namespace

std::string NotStartedLine(const std::string& program, int error) {
    // strerror_r, not strerror: tools of a make may fail to start on several
    // threads at once.
    char text[256];
    const char* reason = ::strerror_r(error, text, sizeof text);
    return "** " + program + " を起動できません: " + reason + "\n";
}

ToolRunEnd RunTool(const ToolCommand& command, const std::string& workDir, char* buffer,
                   std::size_t capacity, const ToolRunWatch& watch) {
    buffer[0] = '\0';
    const ProgramCommand program =
        command.program.empty()
            ? ResolveCommandLine(command.line, /*supplyExe=*/true)
            : ResolveKnownProgram(command.program, command.line, /*supplyExe=*/true);
    const std::vector<std::string>& argv = program.argv;
    if (program.path.empty())
        return ReportNotStarted(argv.front(), ENOENT, buffer, capacity, watch);

    ChildPipe out, in;
    if (!MakeChildPipe(out) || !MakeChildPipe(in))
        return ReportNotStarted(argv.front(), errno, buffer, capacity, watch);
    const pid_t pid = StartToolChild({.path = program.path,
                                      .argv = argv,
                                      .workDir = workDir,
                                      .stdinFd = in.readEnd.get(),
                                      .stdoutFd = out.writeEnd.get(),
                                      .stderrFd = out.writeEnd.get(),
                                      .endsWithStarter = true});
    const int startError = errno;
    // From here the output pipe ends as soon as the tool (and whatever it
    // handed its ends to) has closed them.
    out.writeEnd.reset();
    in.readEnd.reset();
    if (pid < 0) return ReportNotStarted(argv.front(), startError, buffer, capacity, watch);

    ToolRun run(pid, out.readEnd.get(), in.writeEnd, buffer, capacity, watch);
    const ToolRunEnd end = run.Run();
    // A tool still writing now meets a closed pipe; its standard input ends.
    out.readEnd.reset();
    in.writeEnd.reset();
    run.Finish();
    if (end == ToolRunEnd::OutputEnded && run.End().signal != 0 && watch.abnormalEnd)
        watch.abnormalEnd(argv.front(), SignalName(run.End().signal));
    if (end == ToolRunEnd::OutputEnded && run.End().exitCode && watch.exited)
        watch.exited(*run.End().exitCode);
    return end;
}

}  // namespace kobaru

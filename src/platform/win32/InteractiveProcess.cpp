#include "platform/InteractiveProcess.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

#include "platform/CommandLineSplit.h"
#include "platform/FileSystem.h"
#include "platform/win32/InheritedHandleList.h"
#include "platform/win32/ToolJobs.h"
#include "platform/win32/WideText.h"

namespace kobaru {

namespace {

using Clock = std::chrono::steady_clock;

// An anonymous pipe cannot be waited on: while nothing is waiting in it, it
// is looked at after the first interval, then ever less often up to the last.
constexpr DWORD kFirstLookMs = 1;
constexpr DWORD kLongestLookMs = 10;
// After Kill, how long the destructor waits for the program to end.
constexpr DWORD kKilledWaitMs = 1000;
// One read takes no more than this.
constexpr std::size_t kLargestRead = std::size_t{64} * 1024;
// What its pipes hold before a write waits.
constexpr DWORD kPipeSize = 64 * 1024;
// The exit code Kill gives the program and everything of its job: the error
// status a console program ended by Ctrl+C gets, so that WaitForExit tells it
// as it tells an end by a signal elsewhere.
constexpr UINT kKilledExitCode = 0xC000013Au;

// Handles made inheritable for one start are inherited by every process
// started meanwhile, and a console attached for an interrupt is the whole
// process's: starts and interrupts take turns.
std::mutex g_consoleTurn;

// What WaitForSingleObject takes for `timeout`.
DWORD WaitMs(std::chrono::milliseconds timeout) {
    if (timeout <= std::chrono::milliseconds::zero()) return 0;
    return static_cast<DWORD>(std::min<long long>(timeout.count(), INFINITE - 1));
}

// Whether this process has a console of its own to share.
bool HaveConsole() {
    DWORD attached = 0;
    return ::GetConsoleProcessList(&attached, 1) != 0;
}

// CTRL_BREAK_EVENT to the process group `group` of our console. A system
// that cannot send it (Wine 8 refuses it) sends CTRL_C_EVENT instead, which
// reaches a program of a group of its own only when it takes Ctrl+C.
void SendInterrupt(DWORD group) {
    if (!::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, group))
        ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, group);
}

}  // namespace

struct InteractiveProcess::State {
    bool startTried = false;
    UniqueHandle process;
    DWORD pid = 0;
    UniqueHandle job;
    UniqueHandle input;   // the write end of its standard input
    UniqueHandle output;  // the read end of its standard output and error
    bool outputEnded = false;
    // It shares our console; else it has a console of its own.
    bool sharesConsole = false;
};

InteractiveProcess::InteractiveProcess() : state_(std::make_unique<State>()) {}

InteractiveProcess::~InteractiveProcess() {
    State& s = *state_;
    if (!s.process.valid()) return;
    Kill();
    ::WaitForSingleObject(s.process.get(), kKilledWaitMs);
    // With kill on job close, whatever still runs in it ends with our handle.
    if (s.job.valid()) ForgetAndClose(s.job.release());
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
    // The program's file as it is named, from our current folder: with the
    // application given, CreateProcessW searches nothing and supplies no
    // extension. Its argv[0] is the program text, quoted, the arguments
    // follow by the C runtime's rules.
    const std::wstring application = WideOf(AbsolutePath(program));
    std::wstring line = WideOf("\"" + program + "\"");
    if (!args.empty()) line += L" " + WideOf(JoinArguments(args));
    const std::wstring folder = WideOf(workDir);

    const std::lock_guard<std::mutex> turn(g_consoleTurn);
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!::CreatePipe(&read, &write, &inheritable, kPipeSize)) {
        error = ErrnoOf(::GetLastError());
        return false;
    }
    UniqueHandle inRead(read), inWrite(write);
    if (!::CreatePipe(&read, &write, &inheritable, kPipeSize)) {
        error = ErrnoOf(::GetLastError());
        return false;
    }
    UniqueHandle outRead(read), outWrite(write);
    // Our ends stay ours.
    ::SetHandleInformation(inWrite.get(), HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(outRead.get(), HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = inRead.get();
    startup.StartupInfo.hStdOutput = outWrite.get();
    startup.StartupInfo.hStdError = outWrite.get();
    InheritedHandleList inherited({inRead.get(), outWrite.get()});
    const DWORD listFlag = inherited.AttachTo(startup);

    // CTRL_BREAK_EVENT reaches only processes of the sender's console, and a
    // new process group gets none of the events meant for ours. Started
    // suspended, it is in its job before it can start anything.
    s.sharesConsole = HaveConsole();
    const DWORD flags = CREATE_NEW_PROCESS_GROUP | CREATE_SUSPENDED |
                        (s.sharesConsole ? 0 : CREATE_NO_WINDOW) | listFlag;
    PROCESS_INFORMATION info{};
    const BOOL started =
        ::CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE, flags, nullptr,
                         folder.empty() ? nullptr : folder.c_str(), &startup.StartupInfo, &info);
    if (!started) {
        error = ErrnoOf(::GetLastError());
        return false;
    }
    s.process.reset(info.hProcess);
    s.pid = info.dwProcessId;
    const UniqueHandle thread(info.hThread);

    // What runs in the job ends with our handle, which our end closes
    // however it comes; EndRunningTools ends it before that. Without a job,
    // Kill ends the program alone.
    s.job = JobOfItsOwn(s.process.get());
    ::ResumeThread(thread.get());

    s.input = std::move(inWrite);
    s.output = std::move(outRead);
    return true;
}

bool InteractiveProcess::Write(std::string_view text) {
    State& s = *state_;
    if (!s.input.valid()) return false;
    for (std::size_t done = 0; done < text.size();) {
        const DWORD part = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(s.input.get(), text.data() + done, part, &written, nullptr)) return false;
        done += written;
    }
    return true;
}

InteractiveProcess::ReadResult InteractiveProcess::Read(std::string& out,
                                                        std::chrono::milliseconds timeout,
                                                        std::size_t maxBytes) {
    State& s = *state_;
    if (!s.output.valid() || s.outputEnded) return ReadResult::Ended;
    const Clock::time_point start = Clock::now();
    const DWORD total = WaitMs(timeout);
    for (DWORD look = kFirstLookMs;; look = std::min(look * 2, kLongestLookMs)) {
        DWORD available = 0;
        if (!::PeekNamedPipe(s.output.get(), nullptr, 0, nullptr, &available, nullptr)) {
            // Every writer closed it, and what they wrote has been read.
            s.outputEnded = true;
            return ReadResult::Ended;
        }
        if (available > 0) {
            const std::size_t want = std::clamp<std::size_t>(
                std::min<std::size_t>(available, maxBytes), 1, kLargestRead);
            const std::size_t old = out.size();
            out.resize(old + want);
            DWORD got = 0;
            if (!::ReadFile(s.output.get(), out.data() + old, static_cast<DWORD>(want), &got,
                            nullptr) ||
                got == 0) {
                out.resize(old);
                s.outputEnded = true;
                return ReadResult::Ended;
            }
            out.resize(old + got);
            return ReadResult::Data;
        }
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (waited >= static_cast<long long>(total)) return ReadResult::Timeout;
        ::Sleep(std::min<DWORD>(look, total - static_cast<DWORD>(waited)));
    }
}

void InteractiveProcess::Interrupt() {
    State& s = *state_;
    if (!Running()) return;
    if (s.sharesConsole) {
        SendInterrupt(s.pid);
        return;
    }
    // Its console is not ours: we join it for the moment of the event. We
    // have no console of our own to leave (else it would share ours), but
    // may hold one we cannot use (Wine gives one to a program whose standard
    // handles are no terminal), which is left first.
    const std::lock_guard<std::mutex> turn(g_consoleTurn);
    if (!::AttachConsole(s.pid)) {
        if (::GetLastError() != ERROR_ACCESS_DENIED || HaveConsole()) return;
        ::FreeConsole();
        if (!::AttachConsole(s.pid)) return;
    }
    SendInterrupt(s.pid);
    ::FreeConsole();
}

void InteractiveProcess::Kill() {
    State& s = *state_;
    if (!s.process.valid()) return;
    if (s.job.valid())
        ::TerminateJobObject(s.job.get(), kKilledExitCode);
    else
        ::TerminateProcess(s.process.get(), kKilledExitCode);
}

std::optional<int> InteractiveProcess::WaitForExit(std::chrono::milliseconds timeout) {
    State& s = *state_;
    DWORD code = 0;
    if (!s.process.valid() ||
        ::WaitForSingleObject(s.process.get(), WaitMs(timeout)) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(s.process.get(), &code))
        return std::nullopt;
    // An error status (its two top bits set) is what the system leaves when
    // it ends a program for a fault, and what Kill leaves.
    if ((code & 0xC0000000u) == 0xC0000000u) return std::nullopt;
    return static_cast<int>(code);
}

bool InteractiveProcess::Running() {
    State& s = *state_;
    return s.process.valid() && ::WaitForSingleObject(s.process.get(), 0) == WAIT_TIMEOUT;
}

}  // namespace kobaru

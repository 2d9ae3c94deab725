#include "platform/ToolRunner.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/ProgramSearch.h"
#include "platform/ToolCapture.h"
#include "platform/win32/InheritedHandleList.h"
#include "platform/win32/ToolJobs.h"
#include "platform/win32/WideText.h"
#include "text/PathRules.h"

namespace kobaru {

namespace {

using Clock = std::chrono::steady_clock;

// An anonymous pipe cannot be waited on: while nothing is waiting in it, it
// is looked at this often (the tool's end and a stop wake the wait at once).
constexpr DWORD kOutputPollMs = 5;
// How long a tool whose output has ended may take to end before the run
// returns without it.
constexpr DWORD kEndingToolWaitMs = 50;
// After the forced end, how long the tool's processes may take to vanish
// before the run ends all the same.
constexpr DWORD kKilledJobWaitMs = 1000;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool HasFolder(std::string_view name) {
    return name.find_first_of("\\/:") != std::string_view::npos;
}

// The file a program text names, as CreateProcess finds it, except that a
// bare name is looked for on PATH only, never in the current folder or the
// program's own: a project folder must not plant a tool. A name without
// extension gets ".exe". A relative path is taken from our current folder.
std::string ProgramFile(const std::string& program, bool searchPath) {
    if (program.empty()) return {};
    const std::string name =
        ExtensionPart(program, PathStyle::Windows).empty() ? program + ".exe" : program;
    if (!HasFolder(name)) return searchPath ? FindProgramOnPath(name) : std::string();
    const std::string path = AbsolutePath(name);
    return FileExists(path) ? path : std::string();
}

struct Program {
    std::string text;  // as the line names it
    std::string file;  // "" when it names nothing
};

// The program at the head of a command line, as Windows reads an unquoted
// one: the blank-separated prefixes of its start in turn, shortest first,
// until one names a file; a quoted head is the text inside the quotes.
Program ProgramOf(const std::string& line) {
    if (!line.empty() && line.front() == '"') {
        const std::size_t close = line.find('"', 1);
        const std::string text =
            line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        return {text, ProgramFile(text, true)};
    }
    std::size_t firstEnd = 0;
    while (firstEnd < line.size() && !IsBlank(line[firstEnd])) ++firstEnd;
    if (firstEnd == 0) return {};
    bool first = true;
    for (std::size_t i = firstEnd; i <= line.size(); ++i) {
        if (i < line.size() && !IsBlank(line[i])) continue;
        if (IsBlank(line[i - 1])) continue;
        const std::string prefix = line.substr(0, i);
        if (first || HasFolder(prefix)) {
            const std::string file = ProgramFile(prefix, first);
            if (!file.empty()) return {prefix, file};
        }
        first = false;
    }
    return {line.substr(0, firstEnd), {}};
}

// The program of a line whose program the caller knows: the text the line
// begins with, and never a shorter start of the line. A line that does not
// begin with it (followed by a blank, a quote or its end) is read as one
// whose program is not known.
Program KnownProgram(const std::string& program, const std::string& line) {
    const std::size_t end = program.size();
    if (program.empty() || line.compare(0, end, program) != 0 ||
        (end < line.size() && !IsBlank(line[end]) && line[end] != '"'))
        return ProgramOf(line);
    return {program, ProgramFile(program, true)};
}

// The jobs of the tools we started, each kept open from the start until
// nothing runs in it any more: its last handle, ours, ends what still runs
// in it when we end however we end, and EndRunningTools ends them at once.
struct OpenJobs {
    std::mutex mutex;
    std::set<HANDLE> jobs;
};

// Never destroyed: threads that wait for a job to empty may use it until
// the very end.
OpenJobs& Jobs() {
    static OpenJobs* const jobs = new OpenJobs;
    return *jobs;
}

bool JobHasProcesses(HANDLE job) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
    return ::QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info,
                                       nullptr) &&
           info.ActiveProcesses > 0;
}

// A process the tool left in its job is looked for this often, less often
// the longer it runs.
constexpr DWORD kFirstJobLookMs = 10;
constexpr DWORD kLongestJobWaitMs = 1000;

// The run is over: the job is closed once nothing runs in it, at once when
// that is so already, else by a thread that waits for it.
void ReleaseJob(UniqueHandle job) {
    if (!job.valid()) return;
    if (!JobHasProcesses(job.get())) {
        ForgetAndClose(job.release());
        return;
    }
    const HANDLE lingering = job.release();
    try {
        std::thread([lingering] {
            for (DWORD wait = kFirstJobLookMs; JobHasProcesses(lingering);
                 wait = std::min<DWORD>(wait * 2, kLongestJobWaitMs))
                ::Sleep(wait);
            ForgetAndClose(lingering);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the job stays open, and ends with us.
    }
}

// Handles made inheritable for one start are inherited by every process
// started meanwhile: the starts of tools running at once take turns, so a
// tool inherits no other tool's pipe ends.
std::mutex g_startTurn;

struct StartedTool {
    UniqueHandle process;
    UniqueHandle job;
    UniqueHandle outRead;  // ours, not inheritable
    UniqueHandle inWrite;  // ours, never written
};

bool Duplicate(HANDLE source, bool inheritable, UniqueHandle& target) {
    HANDLE copy = nullptr;
    const HANDLE self = ::GetCurrentProcess();
    if (!::DuplicateHandle(self, source, self, &copy, 0, inheritable ? TRUE : FALSE,
                           DUPLICATE_SAME_ACCESS))
        return false;
    target.reset(copy);
    return true;
}

// The handle dance: the tool inherits only its own three ends (the pipe
// ends we keep are duplicated into handles it cannot inherit), starts
// suspended, joins a job of its own so a stop reaches everything it starts,
// and runs hidden in a console of its own. Our copies of its ends are
// closed at once, so the output pipe ends when the tool and whatever
// inherited its ends have closed them. Returns a system error code.
DWORD StartTool(const std::string& file, const std::string& commandLine, const std::string& workDir,
                StartedTool& tool) {
    std::lock_guard<std::mutex> turn(g_startTurn);
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!::CreatePipe(&read, &write, &inheritable, 0)) return ::GetLastError();
    UniqueHandle outReadInheritable(read), outWrite(write);
    UniqueHandle errWrite;
    if (!Duplicate(outWrite.get(), true, errWrite)) return ::GetLastError();
    if (!::CreatePipe(&read, &write, &inheritable, 0)) return ::GetLastError();
    UniqueHandle inRead(read), inWriteInheritable(write);
    if (!Duplicate(outReadInheritable.get(), false, tool.outRead) ||
        !Duplicate(inWriteInheritable.get(), false, tool.inWrite))
        return ::GetLastError();
    outReadInheritable.reset();
    inWriteInheritable.reset();

    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.StartupInfo.wShowWindow = SW_HIDE;
    startup.StartupInfo.hStdInput = inRead.get();
    startup.StartupInfo.hStdOutput = outWrite.get();
    startup.StartupInfo.hStdError = errWrite.get();
    InheritedHandleList inherited({inRead.get(), outWrite.get(), errWrite.get()});
    const DWORD listFlag = inherited.AttachTo(startup);

    std::wstring application = WideOf(file);
    std::wstring line = WideOf(commandLine);
    const std::wstring folder = WideOf(workDir);
    PROCESS_INFORMATION info{};
    const DWORD flags = CREATE_NEW_CONSOLE | CREATE_SUSPENDED | listFlag;
    const BOOL started =
        ::CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE, flags, nullptr,
                         folder.empty() ? nullptr : folder.c_str(), &startup.StartupInfo, &info);
    if (!started) return ::GetLastError();

    tool.process.reset(info.hProcess);
    const UniqueHandle thread(info.hThread);
    // What runs in the job ends with our handle, which our end closes
    // however it comes. Without a job, a stop ends the tool alone.
    tool.job = JobOfItsOwn(tool.process.get());
    ::ResumeThread(thread.get());
    return ERROR_SUCCESS;
}

// One started tool: its output read into the buffer, the watch told, and a
// stop carried out on its job.
class ToolRun {
public:
    ToolRun(StartedTool& tool, char* buffer, std::size_t capacity, const ToolRunWatch& watch)
        : tool_(tool), watch_(watch), capture_(buffer, capacity, watch) {
        if (watch_.stop) {
            wakeEvent_.reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
            if (wakeEvent_.valid()) {
                const HANDLE event = wakeEvent_.get();
                wake_ = watch_.stop->OnRequest([event] { ::SetEvent(event); });
            }
        }
    }
    ToolRun(const ToolRun&) = delete;
    ToolRun& operator=(const ToolRun&) = delete;
    ~ToolRun() { wake_ = {}; }

    ToolRunEnd Run() {
        for (;;) {
            if (!stopped_ && watch_.stop && watch_.stop->Requested()) {
                Stop();
                break;
            }
            if (!capture_.Reading()) break;
            // Taken before the look at the pipe: everything the ended tool
            // and its job wrote is in the pipe by then.
            const bool ended = toolEnded_ && !JobRuns();
            const DWORD waiting = Waiting();
            if (waiting > 0) {
                ReadOnce();
            } else if (!capture_.Reading() || ended) {
                // The end of the output, or the tool and everything of its
                // job have ended and what they left in the pipe is read: a
                // process that left the job holding the pipe does not hold
                // up the run.
                break;
            } else {
                Wait();
            }
            capture_.TickIfDue();
        }
        return capture_.End();
    }

    // After the pipe is closed: a tool whose output has ended is normally
    // ending itself and is given a moment to.
    void Finish() {
        if (!toolEnded_) ::WaitForSingleObject(tool_.process.get(), kEndingToolWaitMs);
    }

private:
    // Windows has no polite request that reaches a hidden console program's
    // whole tree: the tool and everything in its job are ended by force.
    void Stop() {
        stopped_ = true;
        capture_.MarkStopped();
        if (tool_.job.valid())
            ::TerminateJobObject(tool_.job.get(), 1);
        else
            ::TerminateProcess(tool_.process.get(), 1);
        const auto deadline = Clock::now() + std::chrono::milliseconds(kKilledJobWaitMs);
        ::WaitForSingleObject(tool_.process.get(), kKilledJobWaitMs);
        toolEnded_ = true;
        while (JobRuns() && Clock::now() < deadline) ::Sleep(1);
        // What the tool wrote before it ended is kept, as a tool stopped
        // politely elsewhere keeps it.
        while (capture_.Reading() && Waiting() > 0) ReadOnce();
    }

    bool JobRuns() const {
        if (!tool_.job.valid()) return false;
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
        return ::QueryInformationJobObject(tool_.job.get(), JobObjectBasicAccountingInformation,
                                           &info, sizeof info, nullptr) &&
               info.ActiveProcesses > 0;
    }

    // Bytes waiting in the pipe; at its end the output is closed.
    DWORD Waiting() {
        DWORD available = 0;
        if (!::PeekNamedPipe(tool_.outRead.get(), nullptr, 0, nullptr, &available, nullptr)) {
            capture_.EndReading();
            return 0;
        }
        return available;
    }

    // Waits for the tool's end, a stop, or the next look at the pipe.
    void Wait() {
        HANDLE handles[2];
        DWORD count = 0;
        if (!toolEnded_) handles[count++] = tool_.process.get();
        if (wakeEvent_.valid()) handles[count++] = wakeEvent_.get();
        DWORD timeout = kOutputPollMs;
        if (watch_.tick) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(capture_.NextTick() - Clock::now());
            timeout = static_cast<DWORD>(std::clamp<long long>(left.count(), 0, kOutputPollMs));
        }
        const DWORD woke = count == 0 ? (::Sleep(timeout), WAIT_TIMEOUT)
                                      : ::WaitForMultipleObjects(count, handles, FALSE, timeout);
        if (!toolEnded_ && woke == WAIT_OBJECT_0) {
            toolEnded_ = true;
            // Nothing will ever be written to the tool's standard input: a
            // process of its job that reads it goes on once the tool is gone.
            tool_.inWrite.reset();
        }
    }

    void ReadOnce() {
        DWORD got = 0;
        if (!::ReadFile(tool_.outRead.get(), capture_.Next(), static_cast<DWORD>(capture_.Chunk()),
                        &got, nullptr) ||
            got == 0) {
            capture_.EndReading();
            return;
        }
        capture_.Took(got);
    }

    StartedTool& tool_;
    const ToolRunWatch& watch_;
    ToolCapture capture_;
    UniqueHandle wakeEvent_;
    StopRequest::Subscription wake_;
    bool toolEnded_ = false;
    bool stopped_ = false;
};

// The exception code a tool that crashed ended with ("0xC0000005"), or ""
// for an ended tool whose exit code is its own; an error status (its two top
// bits set) is what the system leaves when it ends a program for a fault.
std::string CrashCodeOf(HANDLE process) {
    DWORD code = 0;
    if (::WaitForSingleObject(process, 0) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(process, &code) || (code & 0xC0000000u) != 0xC0000000u)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(code));
    return text;
}

// The exit code of a tool that ended by itself, waiting a moment for its
// end; nullopt for one that runs on or crashed.
std::optional<int> ExitCodeOf(HANDLE process) {
    DWORD code = 0;
    if (::WaitForSingleObject(process, 5000) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(process, &code) || (code & 0xC0000000u) == 0xC0000000u)
        return std::nullopt;
    return static_cast<int>(code);
}

}  // namespace

void RememberJob(HANDLE job) {
    const std::lock_guard<std::mutex> lock(Jobs().mutex);
    Jobs().jobs.insert(job);
}

void ForgetAndClose(HANDLE job) {
    {
        const std::lock_guard<std::mutex> lock(Jobs().mutex);
        Jobs().jobs.erase(job);
    }
    ::CloseHandle(job);
}

UniqueHandle JobOfItsOwn(HANDLE process) {
    UniqueHandle job(::CreateJobObjectW(nullptr, nullptr));
    if (!job.valid()) return {};
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    ::SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
    if (!::AssignProcessToJobObject(job.get(), process)) return {};
    RememberJob(job.get());
    return job;
}

std::string NotStartedLine(const std::string& program, int error) {
    char text[256];
    if (::strerror_s(text, sizeof text, error) != 0) std::strcpy(text, "?");
    return "** " + program + " を起動できません: " + text + "\n";
}

ToolRunEnd RunTool(const ToolCommand& command, const std::string& workDir, char* buffer,
                   std::size_t capacity, const ToolRunWatch& watch) {
    buffer[0] = '\0';
    const std::string& commandLine = command.line;
    const Program program = command.program.empty() ? ProgramOf(commandLine)
                                                    : KnownProgram(command.program, commandLine);
    if (program.file.empty())
        return ReportNotStarted(program.text, ENOENT, buffer, capacity, watch);

    StartedTool tool;
    const DWORD error = StartTool(program.file, commandLine, workDir, tool);
    if (error != ERROR_SUCCESS)
        return ReportNotStarted(program.text, ErrnoOf(error), buffer, capacity, watch);

    ToolRun run(tool, buffer, capacity, watch);
    const ToolRunEnd end = run.Run();
    // A tool still writing now meets a closed pipe; its standard input ends.
    tool.outRead.reset();
    tool.inWrite.reset();
    run.Finish();
    if (end == ToolRunEnd::OutputEnded && watch.abnormalEnd) {
        const std::string crash = CrashCodeOf(tool.process.get());
        if (!crash.empty()) watch.abnormalEnd(program.text, crash);
    }
    if (end == ToolRunEnd::OutputEnded && watch.exited) {
        if (const std::optional<int> code = ExitCodeOf(tool.process.get())) watch.exited(*code);
    }
    ReleaseJob(std::move(tool.job));
    return end;
}

void EndRunningTools() {
    const std::lock_guard<std::mutex> lock(Jobs().mutex);
    for (const HANDLE job : Jobs().jobs) ::TerminateJobObject(job, 1);
}

}  // namespace kobaru

#pragma once
// Running one tool with its output captured, as the make sees it: the output
// is reported as it comes, the passing of time while the tool runs, and a
// stop ends the tool with everything it started.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "ports/StopRequest.h"

namespace kobaru {

// The make's capture buffer and the capacity the runner is given (one less,
// so the terminating NUL always fits).
inline constexpr std::size_t kCaptureBufferSize = 1048576;
inline constexpr std::size_t kCaptureCapacity = kCaptureBufferSize - 1;

// What a caller watches and controls while its tool runs; every part may be
// left empty. The calls are made on the thread that runs the tool, so several
// tools may run at once, each on a thread of its own with watchers of its own.
struct ToolRunWatch {
    // The bytes each read added to the buffer, in order, as soon as they are
    // in it. They may hold a NUL, where every reader of the buffer stops.
    std::function<void(std::string_view)> output;
    // Called about every tickInterval while the tool runs.
    std::function<void()> tick;
    std::chrono::milliseconds tickInterval{50};
    // Once requested, the tool and every process it started are ended (a
    // polite signal, then a forced one after a short grace).
    const StopRequest* stop = nullptr;
    // Told once, after the last output, when a run that ended OutputEnded
    // saw the tool itself end abnormally: by a signal that no stop sent (a
    // crash, a kill from outside). `program` is the program as the command
    // line names it, `reason` the signal's name ("SIGKILL"; on Windows the
    // exception code a crash ends with, "0xC0000005").
    std::function<void(const std::string& program, const std::string& reason)> abnormalEnd;
    // Told once, after the last output, with the exit code of a tool that
    // ended by itself (not stopped, not ended by a signal or a crash). A run
    // that asks for it waits a moment longer for the tool's end after its
    // output has ended.
    std::function<void(int code)> exited;
    // For a program whose output has no end (a program run in the
    // simulator): each read goes to the start of the buffer, which then holds
    // only the latest read, so the capture limit never ends the reading.
    bool keepOnlyLatest = false;
};

// Why a run ended. The buffer holds what was captured in every case.
enum class ToolRunEnd {
    NotStarted,    // nothing ran: the program is missing or could not start
    OutputEnded,   // the tool ended, or closed its output
    LimitReached,  // the capture limit ended the reading
    Stopped,       // the stop request ended the tool
};

// A tool's command line, and the program at its head when the caller knows
// which file that is (the make knows each of its tools). A known program is
// started as it is, whatever a shorter start of the line would name; an
// unknown one is found from the line as Windows finds the program of an
// unquoted line.
struct ToolCommand {
    ToolCommand(std::string commandLine, std::string programText = {})
        : line(std::move(commandLine)), program(std::move(programText)) {}
    ToolCommand(const char* commandLine) : line(commandLine) {}

    std::string line;
    // The text the line begins with, or "" when not known.
    std::string program;
};

// The make reaches the runner through this, so a window test can run the make
// with a runner of its own.
class IToolRunner {
public:
    virtual ~IToolRunner() = default;
    virtual ToolRunEnd RunTool(const ToolCommand& command, const std::string& workDir, char* buffer,
                               std::size_t capacity, const ToolRunWatch& watch) = 0;
};

}  // namespace kobaru

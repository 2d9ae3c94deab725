#pragma once
// Runs one tool of the tool chain and captures everything it prints on its
// standard output and standard error, as one stream, into a text buffer.
// posix/ and win32/ implement it.
#include <chrono>
#include <cstddef>
#include <string>

#include "ports/ToolRunner.h"

namespace kobaru {

// The one line the pane shows for a tool that cannot be started: "** ", the
// program's text, " を起動できません: " and the C library's text for the error
// number (on Windows the system's error is given as its errno number).
std::string NotStartedLine(const std::string& program, int error);

// Bytes asked for by one read: capacity / 128, at least 1.
std::size_t CaptureChunkSize(std::size_t capacity);

// What the pane shows instead of output for a tool that could not start:
// the one line of NotStartedLine in the buffer (cut to the capacity), which
// the watch sees as output.
ToolRunEnd ReportNotStarted(const std::string& program, int error, char* buffer,
                            std::size_t capacity, const ToolRunWatch& watch);

// How long a stopped tool's process group is given to end after the polite
// signal (SIGTERM) before it is ended by force (SIGKILL). Windows has no
// polite request: a stop ends the tool's job at once.
inline constexpr std::chrono::milliseconds kStopGrace{500};

// Runs the program of the command: the known program's file as it is (".exe"
// supplied when the name has none and only that file exists), else the
// program at the head of the line as ResolveCommandLine finds it (a tool
// folder may hold blanks); in workDir (our own current folder when empty), in
// a session and process group of its own, with a standard input that is an
// open pipe never written, and reads its output in chunks while the total is
// below capacity minus one chunk, writing a NUL after every read. The buffer
// (capacity + 1 bytes) always holds a NUL-terminated text. When the program
// cannot be started it holds the one line of NotStartedLine instead (cut to
// the capacity), which the watch sees as output, and the run ends NotStarted.
//
// Reading ends at the end of the output (every writer closed it), at the read
// limit, or once the tool has ended and no other process of its process
// group runs, when what is waiting in the pipe has been read: a process that
// left the group holding the pipe does not hold up the make, one of the group
// is waited for. Once the tool itself has ended, its standard input ends, so
// a process of its group waiting for it goes on. The exit code is never read:
// only an end by a signal (on Windows, by a crash's exception code) is told,
// to the watch.
// A tool whose output has ended is given 50 ms to end and is reaped then; one
// that keeps running longer is reaped in the background when it and its group
// have ended, so no zombie is left either way.
//
// The watch sees each read's bytes and the passing of time. A stop request
// sends SIGTERM to the tool's whole process group, and SIGKILL to what is
// left of it after kStopGrace; the run returns once the tool is reaped and
// nothing of its group runs any more (or, for a process the kernel holds
// up, a moment after the SIGKILL).
//
// No tool outlives us: a tool is ended (SIGKILL) when the thread that started
// it ends, our process included however it ends, and EndRunningTools ends
// the groups of those that still run when the process exits.
//
// Windows: the command line is passed to CreateProcessW as it is, with the
// program found as above (a bare name on PATH only, ".exe" supplied when the
// name has no extension) as the application; the tool runs hidden in a new
// console and in a job object of its own, which a stop terminates and which
// ends with the last handle to it, ours, when we end. Reading goes on after
// the tool's end while a process of its job runs.
ToolRunEnd RunTool(const ToolCommand& command, const std::string& workDir, char* buffer,
                   std::size_t capacity, const ToolRunWatch& watch = {});

// Ends by force every tool this process started that may still run, with
// everything of its process group (Windows: its job). Called when the
// process exits, also by a second stop signal; safe to call at any time.
void EndRunningTools();

// Real processes through real pipes.
class ProcessToolRunner : public IToolRunner {
public:
    ToolRunEnd RunTool(const ToolCommand& command, const std::string& workDir, char* buffer,
                       std::size_t capacity, const ToolRunWatch& watch) override {
        return kobaru::RunTool(command, workDir, buffer, capacity, watch);
    }
};

}  // namespace kobaru

#pragma once
// A program we talk to through its standard input and output for as long as
// it runs: the debugger, which reads commands and prints its answers. It is
// started directly (never through a shell), from a known program file, in a
// folder we name, as the leader of a process group of its own (Windows: a job
// of its own, in a new process group, without a console window). Its standard
// output and standard error are one pipe.
//
// No such program outlives us: it is ended with its group when this object is
// destroyed, and by EndRunningTools (ToolRunner.h) when our process exits.
// Started from our main thread, it also ends (SIGKILL) when our process ends
// however it ends; started from another thread it is not tied to that
// thread, which may end before it.
//
// One thread may read while another writes, interrupts or kills; Start and
// the destructor run alone.
//
// Windows: when we have a console the program shares it, in a process group
// of its own, so that CTRL_BREAK_EVENT reaches it and nothing else; without
// one (the window program) it gets a console of its own without a window,
// which Interrupt attaches to for the moment it takes to send the event.
// posix/ and win32/ implement it.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kobaru {

class InteractiveProcess {
public:
    InteractiveProcess();
    ~InteractiveProcess();  // Kill(), then reaps
    InteractiveProcess(const InteractiveProcess&) = delete;
    InteractiveProcess& operator=(const InteractiveProcess&) = delete;

    // Starts `program` (a path to the file; never looked up, and a relative
    // one is taken from our current folder, not workDir) with `args` (argv
    // without the program) in workDir (ours when empty). False when it
    // cannot start; `error` then holds the errno value (Windows: the system
    // error mapped to one). One start per object: a second is refused with
    // EBUSY.
    bool Start(const std::string& program, const std::vector<std::string>& args,
               const std::string& workDir, int& error);

    // Writes all of `text` to its standard input, waiting while the pipe is
    // full. False when the program no longer reads it (it ended); never
    // raises SIGPIPE.
    bool Write(std::string_view text);

    enum class ReadResult { Data, Timeout, Ended };
    // Waits at most `timeout` for output and appends what is there to `out`:
    // Data when something came, at most `maxBytes` (taken as one when 0).
    // Ended once its output has closed and everything was read, and from
    // then on at once.
    ReadResult Read(std::string& out, std::chrono::milliseconds timeout,
                    std::size_t maxBytes = std::size_t{64} * 1024);

    // Asks the program to interrupt what it does, as Ctrl+C at its terminal
    // would (SIGINT to the program alone; Windows: CTRL_BREAK_EVENT to its
    // process group, or CTRL_C_EVENT where the system cannot send that one,
    // as under Wine 8).
    void Interrupt();

    // Ends it and its whole group at once (SIGKILL; Windows: its job).
    void Kill();

    // Waits at most `timeout` for its end; its exit code when it ended by
    // itself, nullopt while it runs or when a signal ended it (Windows: an
    // error status such as a crash's, or Kill's). Reaps it, once nothing
    // else of its group runs: until then Kill and the destructor still reach
    // the group.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

    // True from a successful Start until its end has been seen.
    bool Running();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kobaru

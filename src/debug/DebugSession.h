#pragma once
// One debug session: the project's linked program loaded by sh-elf-gdb into
// its SuperH simulator, stopped and resumed as the user asks. The session
// keeps what the views show (DebugState.h) up to date after every stop and
// sends the program's own output to the result pane.
//
// Every command runs to its end before it returns: a step or a continue
// waits for the program's next stop, with the window's events handled
// meanwhile (through the pump) and MakeState::Running set, so the window
// refuses what it refuses during a make, Pause interrupts the program and a
// stop request through MakeState::Stop (Esc) ends the session. Nothing can
// hang the window: gdb's death, its silence and a program that never stops
// each end in a line in the pane.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "debug/DebugState.h"
#include "debug/MiChannel.h"
#include "debug/MiTransport.h"
#include "make/MakeState.h"
#include "make/ToolOutputStream.h"
#include "ports/EventPump.h"
#include "ports/ResultPane.h"
#include "ports/StatusBar.h"

namespace kobaru {

inline constexpr const char* kDebugRunningText = "デバッグ実行中．．．";
inline constexpr const char* kDebugStoppedText = "デバッグ中";
// The closing line of a session the user ended.
inline constexpr const char* kDebugEndedLine = "デバッグを終了しました";

struct DebugPorts {
    IResultPane& pane;
    IStatusBar& status;
    IEventPump& pump;
    IDebuggerLauncher& launcher;
};

struct DebugTarget {
    std::string debugger;  // sh-elf-gdb's path
    std::string program;   // the linked program (.abs)
    std::string workDir;   // the project's folder: gdb runs there, and the program's file calls
    // The breakpoints to set before the program starts.
    std::vector<Breakpoint> breakpoints;
};

class DebugSession {
public:
    DebugSession(DebugPorts ports, MakeState& state);
    ~DebugSession();  // ends gdb
    DebugSession(const DebugSession&) = delete;
    DebugSession& operator=(const DebugSession&) = delete;

    // Starts gdb ahead of Start, so that its own start-up runs while the
    // make does; Start with the same debugger and folder takes it over
    // (and tells then when it could not start).
    void Prepare(const std::string& debugger, const std::string& workDir);
    // Ends a prepared gdb that no session will take (the make failed).
    void Discard();

    // Starts gdb, loads the program into the simulator, sets the breakpoints
    // and runs the program to main. False, with the reason in the pane, when
    // the session could not start (no gdb, no debug information, a gdb that
    // refuses the program).
    bool Start(const DebugTarget& target);

    // A program is held (stopped, or running in a command).
    bool Live() const { return channel_ != nullptr; }
    // A command waits for gdb or the program.
    bool Busy() const { return busy_; }

    void Continue();
    void StepOver();
    void StepInto();
    void StepOut();
    // Runs until the program reaches that line (or stops before it).
    void RunToLine(const std::string& file, int line);
    // While a command waits for the running program: stops it where it is.
    void Pause();
    // Ends the session (gdb with it); the pane says so.
    void End();

    // Sets a breakpoint at that line, or takes away the one there.
    void ToggleBreakpoint(const std::string& file, int line);
    // Shows that frame's place and variables.
    void SelectFrame(int level);
    // The members or elements of a variable the view expands (a bounded
    // number; an element beyond stands for the rest).
    std::vector<VariableValue> Children(const std::string& handle);
    // `bytes` (at most 64 KiB) of memory at an address or symbol expression.
    MemoryBlock ReadMemory(const std::string& expression, int bytes);
    void AddWatch(const std::string& expression);
    void RemoveWatch(std::size_t index);

    const DebugSnapshot& Snapshot() const { return snapshot_; }

    // Told when the program starts running in a command (the window enables
    // the pause and shows that it runs); the command returns at its stop.
    std::function<void()> programRuns;

    // The most children Children() gives for one variable.
    static constexpr int kMaxChildren = 500;

private:
    // One of the commands that let the program run until its next stop.
    void Resume(const std::string& command);
    void RunProgram(const std::string& command);
    // Sends a command and waits for its answer; nullopt when the session
    // ended meanwhile. A gdb error comes back as the ^error record.
    std::optional<MiRecord> Ask(const std::string& command);
    // An answered ^done, else nullopt (the error shown in the pane when
    // `showError`).
    std::optional<MiValue> Done(const std::string& command, bool showError = true);
    void TakeStop(const MiRecord& stopped);
    void Refresh();
    void RefreshVariables();
    void RefreshRegisters();
    void RefreshWatches();
    void DeleteVariableObjects();
    std::optional<std::string> InsertBreakpoint(Breakpoint& breakpoint, bool temporary);
    void HandleOther(const MiRecord& record);
    void ShowLine(const std::string& line);
    void Finish(const std::string& line);

    DebugPorts ports_;
    MakeState& state_;
    std::unique_ptr<MiChannel> channel_;
    std::unique_ptr<IMiTransport> prepared_;
    std::string preparedFor_;
    int preparedError_ = 0;
    std::unique_ptr<ToolOutputStream> output_;
    MiWaitHooks hooks_;
    bool busy_ = false;
    bool running_ = false;
    DebugSnapshot snapshot_;
    // gdb's number of each breakpoint it holds, by the index in snapshot_.breakpoints.
    std::map<std::pair<std::string, int>, std::string> breakpointNumbers_;
    std::vector<std::string> registerNames_;
    std::vector<std::string> variableObjects_;
    int nextVariableObject_ = 1;
    // The values at the previous stop, to mark what changed.
    std::map<std::string, std::string> previousVariables_;
    std::map<std::string, std::string> previousRegisters_;
    std::map<std::string, std::string> previousWatches_;
    std::string previousFunction_;
};

}  // namespace kobaru

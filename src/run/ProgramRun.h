#pragma once
// One run of a linked program in the SuperH simulator, shown as a tool's
// run is: a blank line before it, the command line when asked for, the
// program's output in the result pane as it comes (with no limit: a program
// on a board's firmware may print for ever), the window kept alive, and one
// closing line that says how the run ended. A stop through state.Stop ends
// it; so does the time limit when one is set.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "make/MakeState.h"
#include "make/RunToolWithStatus.h"

namespace kobaru {

inline constexpr const char* kProgramRunningText = "実行中．．．";

enum class ProgramEnd {
    Exited,      // the program ended itself: exitCode holds its status
    Stopped,     // the user stopped it
    TimedOut,    // the time limit ended it
    Fault,       // the simulator stopped it for a fault (fault names it)
    NotStarted,  // the simulator could not be started
};

struct ProgramRunResult {
    ProgramEnd end = ProgramEnd::NotStarted;
    int exitCode = 0;
    std::string fault;
};

// What a run of the simulator told: its exit status when it ended by
// itself, whether the stop or the time limit ended it, and the last line of
// its output. The simulator ends a program it stopped for a fault (an
// illegal instruction, an address error) with the line "program stopped
// with signal N (NAME)." and the status N.
ProgramRunResult ClassifyProgramRun(ToolRunEnd runEnd, std::optional<int> exitStatus, bool timedOut,
                                    std::string_view lastLine);

// The closing line of a run: "プログラムが終了しました（終了コード 7）",
// "プログラムを中止しました", "プログラムを打ち切りました（制限時間 10 秒）", or for a fault a line
// that counts as an error ("** プログラムが異常終了しました: ...").
std::string ProgramEndLine(const ProgramRunResult& result, std::chrono::seconds timeLimit);

// The simulator's command line for the program (the program's path quoted
// when it needs to be).
ToolCommand SimulatorCommand(const std::string& simulator, const std::string& program);

// Runs `program` (a linked .abs) with the simulator in workDir. A zero
// timeLimit means none.
ProgramRunResult RunProgram(const ToolRunPorts& ports, MakeState& state, bool dspCmdLine,
                            const std::string& simulator, const std::string& program,
                            const std::string& workDir, std::chrono::seconds timeLimit);

}  // namespace kobaru

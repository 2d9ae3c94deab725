#pragma once
// One tool run of the make, as the user sees it: pending window events are
// handled first, a blank line separates this tool's output from the previous
// one, the command line is shown when asked for, the status bar says a tool
// runs, and the tool's output goes into the result pane as it comes, while
// the window goes on handling its events.
#include <chrono>
#include <cstddef>
#include <string>

#include "make/MakeState.h"
#include "ports/EventPump.h"
#include "ports/ResultPane.h"
#include "ports/StatusBar.h"
#include "ports/ToolRunner.h"

namespace kobaru {

inline constexpr const char* kToolRunningText = "コンパイル中．．．";

// How often the window is offered to handle its events while a tool runs.
inline constexpr std::chrono::milliseconds kEventPumpInterval{20};

struct ToolRunPorts {
    IEventPump& pump;
    IResultPane& pane;
    IStatusBar& status;
    IToolRunner& runner;
};

// A blank line before what a tool run adds to the pane, except before the
// first one of a make (whose flag it clears instead).
void SeparateToolOutput(IResultPane& pane, MakeState& state);

// A line that stands where a tool's output would, after the separator.
void ShowToolLine(IResultPane& pane, MakeState& state, const std::string& line);

// The line that follows the output of a tool that ended abnormally (the
// runner's abnormalEnd): "** <program> が異常終了しました: <reason>", a
// diagnostic without a place that counts as an error.
std::string AbnormalEndLine(const std::string& program, const std::string& reason);

// What a tool run adds to the pane when its output was captured apart: the
// separator, the command line when asked for, the captured text as a run
// shown while it comes would leave it (up to its first NUL, escape sequences
// removed), and `endLine` as a line of its own when it is not empty.
void ShowToolOutput(IResultPane& pane, MakeState& state, bool dspCmdLine,
                    const std::string& commandLine, const std::string& output,
                    const std::string& endLine = {});

// The captured text is in the buffer and in the pane (up to its first NUL,
// escape sequences removed) when this returns, followed by AbnormalEndLine
// when the tool ended abnormally. A stop requested through state.Stop while
// the events are handled first ends the run before anything is shown or
// started (the result is then Stopped).
ToolRunEnd RunToolWithStatus(const ToolRunPorts& ports, MakeState& state, bool dspCmdLine,
                             const ToolCommand& command, const std::string& workDir, char* buffer,
                             std::size_t capacity);

}  // namespace kobaru

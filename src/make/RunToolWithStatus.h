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

// The captured text is in the buffer and in the pane (up to its first NUL,
// escape sequences removed) when this returns. A stop requested through
// state.Stop while the events are handled first ends the run before anything
// is shown or started (the result is then Stopped).
ToolRunEnd RunToolWithStatus(const ToolRunPorts& ports, MakeState& state, bool dspCmdLine,
                             const std::string& commandLine, const std::string& workDir,
                             char* buffer, std::size_t capacity);

}  // namespace kobaru

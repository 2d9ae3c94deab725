#pragma once
// One tool run of the make, as the user sees it: pending window events are
// handled first (the only moment during a make), a blank line separates this
// tool's output from the previous one, the command line is shown when asked
// for, and the status bar says a tool runs.
#include <cstddef>
#include <string>

#include "make/MakeState.h"
#include "ports/EventPump.h"
#include "ports/ResultPane.h"
#include "ports/StatusBar.h"
#include "ports/ToolRunner.h"

namespace kobaru {

inline constexpr const char* kToolRunningText = "コンパイル中．．．";

struct ToolRunPorts {
    IEventPump& pump;
    IResultPane& pane;
    IStatusBar& status;
    IToolRunner& runner;
};

// The captured text is left in the buffer; the caller appends it.
void RunToolWithStatus(const ToolRunPorts& ports, MakeState& state, bool dspCmdLine,
                       const std::string& commandLine, const std::string& workDir, char* buffer,
                       std::size_t capacity);

}  // namespace kobaru

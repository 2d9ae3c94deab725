#include "make/RunToolWithStatus.h"

namespace kobaru {

void RunToolWithStatus(const ToolRunPorts& ports, MakeState& state, bool dspCmdLine,
                       const std::string& commandLine, const std::string& workDir, char* buffer,
                       std::size_t capacity) {
    ports.pump.ProcessPendingEvents();
    if (state.FirstRun)
        state.FirstRun = false;
    else
        ports.pane.AppendLine("");
    if (dspCmdLine) ports.pane.AppendLine(commandLine);
    ports.status.SetActivityText(kToolRunningText);
    ports.runner.RunTool(commandLine, workDir, buffer, capacity);
    ports.status.SetActivityText("");
}

}  // namespace kobaru

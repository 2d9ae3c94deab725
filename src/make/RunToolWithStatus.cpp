#include "make/RunToolWithStatus.h"

#include "make/ToolOutputStream.h"

namespace kobaru {

void SeparateToolOutput(IResultPane& pane, MakeState& state) {
    if (state.FirstRun)
        state.FirstRun = false;
    else
        pane.AppendLine("");
}

void ShowToolLine(IResultPane& pane, MakeState& state, const std::string& line) {
    SeparateToolOutput(pane, state);
    pane.AppendLine(line);
}

void ShowToolOutput(IResultPane& pane, MakeState& state, bool dspCmdLine,
                    const std::string& commandLine, const std::string& output) {
    SeparateToolOutput(pane, state);
    if (dspCmdLine) pane.AppendLine(commandLine);
    ToolOutputStream stream(pane);
    stream.Feed(output);
    stream.Finish();
}

ToolRunEnd RunToolWithStatus(const ToolRunPorts& ports, MakeState& state, bool dspCmdLine,
                             const ToolCommand& command, const std::string& workDir, char* buffer,
                             std::size_t capacity) {
    ports.pump.ProcessPendingEvents();
    if (state.Stop.Requested()) {
        buffer[0] = '\0';
        return ToolRunEnd::Stopped;
    }
    SeparateToolOutput(ports.pane, state);
    if (dspCmdLine) ports.pane.AppendLine(command.line);
    ports.status.SetActivityText(kToolRunningText);

    ToolOutputStream stream(ports.pane);
    ToolRunWatch watch;
    watch.output = [&stream](std::string_view bytes) { stream.Feed(bytes); };
    watch.tick = [&ports] { ports.pump.ProcessPendingEvents(); };
    watch.tickInterval = kEventPumpInterval;
    watch.stop = &state.Stop;
    const ToolRunEnd end = ports.runner.RunTool(command, workDir, buffer, capacity, watch);
    stream.Finish();

    ports.status.SetActivityText("");
    return end;
}

}  // namespace kobaru

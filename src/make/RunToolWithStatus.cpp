/*
 * Puts the output of tools into the result pane, either live while a tool runs or afterwards from
 * a captured text. Both ways pass through SeparateToolOutput, which shares the FirstRun flag in
 * the make's state, and then through a ToolOutputStream of their own, so they leave the same
 * layout. The stream must be finished before a closing line is added, since it may still hold back
 * bytes.
 */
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

std::string AbnormalEndLine(const std::string& program, const std::string& reason) {
    return "** " + program + " が異常終了しました: " + reason;
}

void ShowToolOutput(IResultPane& pane, MakeState& state, bool dspCmdLine,
                    const std::string& commandLine, const std::string& output,
                    const std::string& endLine) {
    SeparateToolOutput(pane, state);
    if (dspCmdLine) pane.AppendLine(commandLine);
    ToolOutputStream stream(pane);
    stream.Feed(output);
    stream.Finish();
    if (!endLine.empty()) stream.AppendOwnLine(endLine);
}

ToolRunEnd RunToolWithStatus(const ToolRunPorts& ports, MakeState& state, bool dspCmdLine,
                             const ToolCommand& command, const std::string& workDir, char* buffer,
                             std::size_t capacity) {
    ports.pump.ProcessPendingEvents();
    if (state.Stop.Requested()) {
        // The caller gets an empty text instead of whatever the buffer held before; this needs a
        // capacity of at least one.
        buffer[0] = '\0';
        return ToolRunEnd::Stopped;
    }
    SeparateToolOutput(ports.pane, state);
    if (dspCmdLine) ports.pane.AppendLine(command.line);
    ports.status.SetActivityText(kToolRunningText);

    // The callbacks below refer to this stream and to endLine, so both must outlive the RunTool
    // call.
    ToolOutputStream stream(ports.pane);
    ToolRunWatch watch;
    watch.output = [&stream](std::string_view bytes) { stream.Feed(bytes); };
    watch.tick = [&ports] { ports.pump.ProcessPendingEvents(); };
    watch.tickInterval = kEventPumpInterval;
    watch.stop = &state.Stop;
    std::string endLine;
    // The line is only noted here: written at once, it could land ahead of bytes the stream still
    // holds back.
    watch.abnormalEnd = [&endLine](const std::string& program, const std::string& reason) {
        endLine = AbnormalEndLine(program, reason);
    };
    const ToolRunEnd end = ports.runner.RunTool(command, workDir, buffer, capacity, watch);
    stream.Finish();
    if (!endLine.empty()) stream.AppendOwnLine(endLine);

    ports.status.SetActivityText("");
    return end;
}

}  // namespace kobaru

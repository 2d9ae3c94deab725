/*
 * Runs a program in the simulator, shows its output as it arrives and reports how it ended. During
 * the run, callbacks feed the output to the pane and to a short tail, pump events, and enforce the
 * time limit through the same stop request the user's stop uses. Afterwards ClassifyProgramRun
 * weighs the runner's answer, the exit status and the last line printed, and ProgramEndLine words
 * the outcome.
 */
#include "run/ProgramRun.h"

#include <memory>

#include "make/ToolOutputStream.h"
#include "platform/CommandLineSplit.h"

namespace kobaru {

namespace {

constexpr std::string_view kFaultStart = "program stopped with signal ";

// The signal number of the simulator's fault line, nullopt for another line.
std::optional<int> FaultSignal(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // A line shorter than the prefix is simply unequal, as substr clips its length.
    if (line.substr(0, kFaultStart.size()) != kFaultStart || line.empty() || line.back() != '.')
        return std::nullopt;
    int signal = 0;
    std::size_t i = kFaultStart.size();
    const std::size_t digitsStart = i;
    // Reading stops after four digits, so the value stays at 9999 or below and cannot overflow.
    // Text between the number and the closing period is allowed.
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && i - digitsStart < 4; ++i)
        signal = signal * 10 + (line[i] - '0');
    if (i == digitsStart) return std::nullopt;
    return signal;
}

// Keeps the end of what a program printed, enough for its last line.
class OutputTail {
public:
    void Feed(std::string_view bytes) {
        // A block of 512 bytes or more replaces the tail outright. Smaller ones are appended and
        // the front is cut: 500 kept plus 100 new drops the oldest 88.
        if (bytes.size() >= kKept) {
            tail_.assign(bytes.substr(bytes.size() - kKept));
            return;
        }
        tail_.append(bytes);
        if (tail_.size() > kKept) tail_.erase(0, tail_.size() - kKept);
    }
    // The last line, its line break left out.
    std::string_view LastLine() const {
        std::string_view text = tail_;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
        // The result is a view into tail_, valid only until the next Feed. A last line longer than
        // 512 bytes comes back without its beginning, and so does not match the fault prefix.
        const std::size_t start = text.rfind('\n');
        return start == std::string_view::npos ? text : text.substr(start + 1);
    }

private:
    static constexpr std::size_t kKept = 512;
    std::string tail_;
};

}  // namespace

// The order of the tests matters: the exit status and the last line count only once the run is
// known to have started and not been stopped. timedOut merely tells the two kinds of stop apart,
// so a program that finishes by itself just as the limit passes still counts as finished.
ProgramRunResult ClassifyProgramRun(ToolRunEnd runEnd, std::optional<int> exitStatus, bool timedOut,
                                    std::string_view lastLine) {
    if (runEnd == ToolRunEnd::NotStarted) return {ProgramEnd::NotStarted, 0, {}};
    if (runEnd == ToolRunEnd::Stopped)
        return {timedOut ? ProgramEnd::TimedOut : ProgramEnd::Stopped, 0, {}};
    if (!exitStatus) return {ProgramEnd::Fault, 0, "終了コードがわかりません"};
    // The printed number must equal the exit status, because a program can print such a line
    // itself. "program stopped with signal 11." with status 11 is a fault; with status 0 it is a
    // normal exit.
    if (const std::optional<int> signal = FaultSignal(lastLine); signal && *signal == *exitStatus) {
        // FaultSignal has already matched the prefix and the period, so both can be cut unchecked,
        // leaving "signal 11" in the example.
        std::string_view words = lastLine.substr(kFaultStart.size());
        while (!words.empty() && (words.back() == '\n' || words.back() == '\r'))
            words.remove_suffix(1);
        words.remove_suffix(1);  // the closing period
        return {ProgramEnd::Fault, *exitStatus, "signal " + std::string(words)};
    }
    return {ProgramEnd::Exited, *exitStatus, {}};
}

std::string ProgramEndLine(const ProgramRunResult& result, std::chrono::seconds timeLimit) {
    switch (result.end) {
        case ProgramEnd::Exited:
            return "プログラムが終了しました（終了コード " + std::to_string(result.exitCode) + "）";
        case ProgramEnd::Stopped: return "プログラムを中止しました";
        case ProgramEnd::TimedOut:
            return "プログラムを打ち切りました（制限時間 " + std::to_string(timeLimit.count()) +
                   " 秒）";
        case ProgramEnd::Fault: return "** プログラムが異常終了しました: " + result.fault;
        case ProgramEnd::NotStarted: break;
    }
    return "** シミュレータを起動できませんでした";
}

ToolCommand SimulatorCommand(const std::string& simulator, const std::string& program) {
    // Only the program passes through JoinArguments; the simulator's text enters the line as
    // given.
    return ToolCommand(simulator + " " + JoinArguments({program}), simulator);
}

ProgramRunResult RunProgram(const ToolRunPorts& ports, MakeState& state, bool dspCmdLine,
                            const std::string& simulator, const std::string& program,
                            const std::string& workDir, std::chrono::seconds timeLimit) {
    // Pending events are handled first so that a stop already waiting there is seen before
    // anything is printed or started.
    ports.pump.ProcessPendingEvents();
    if (state.Stop.Requested()) return {ProgramEnd::Stopped, 0, {}};
    const ToolCommand command = SimulatorCommand(simulator, program);
    SeparateToolOutput(ports.pane, state);
    if (dspCmdLine) ports.pane.AppendLine(command.line);
    ports.status.SetActivityText(kProgramRunningText);

    ToolOutputStream stream(ports.pane);
    OutputTail tail;
    std::optional<int> exitStatus;
    bool timedOut = false;
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    ToolRunWatch watch;
    watch.output = [&](std::string_view bytes) {
        // A NUL in a program's output ends nothing: it is left out.
        std::string text(bytes);
        // Removed before both consumers, so the pane and the tail see the same text.
        std::erase(text, '\0');
        stream.Feed(text);
        tail.Feed(text);
    };
    watch.tick = [&] {
        ports.pump.ProcessPendingEvents();
        // A limit of zero or less means no limit. timedOut is set along with the request, since
        // the runner then reports only Stopped, and it also keeps the request from being repeated
        // on later ticks.
        if (timeLimit.count() > 0 && !timedOut && std::chrono::steady_clock::now() >= deadline) {
            timedOut = true;
            state.Stop.Request();
        }
    };
    watch.tickInterval = kEventPumpInterval;
    watch.stop = &state.Stop;
    // If this is never called, exitStatus stays empty and a completed run is classed as a fault
    // with unknown exit code.
    watch.exited = [&exitStatus](int code) { exitStatus = code; };
    watch.keepOnlyLatest = true;
    std::string abnormal;
    watch.abnormalEnd = [&abnormal](const std::string& name, const std::string& reason) {
        abnormal = AbnormalEndLine(name, reason);
    };
    auto buffer = std::make_unique_for_overwrite<char[]>(kCaptureBufferSize);
    const ToolRunEnd runEnd =
        ports.runner.RunTool(command, workDir, buffer.get(), kCaptureCapacity, watch);
    stream.Finish();

    ProgramRunResult result = ClassifyProgramRun(runEnd, exitStatus, timedOut, tail.LastLine());
    if (!abnormal.empty()) {
        // The simulator itself ended by a signal from outside.
        stream.AppendOwnLine(abnormal);
    } else if (result.end != ProgramEnd::NotStarted) {
        // Skipped for NotStarted, so that result reaches the caller without a closing line in the
        // pane.
        stream.AppendOwnLine(ProgramEndLine(result, timeLimit));
    }
    ports.status.SetActivityText("");
    return result;
}

}  // namespace kobaru

/*
 * Checks the order in which RunToolWithStatus handles events, writes to the pane, sets the status
 * and starts the tool. One double stands in for both the event pump and the tool runner, and both
 * roles append to the same log, so the log's order is the order of the calls. Each entry also
 * holds the pane's text at that moment. A test sets the pieces of output and an optional hook for
 * the pump, runs once, then compares the log, pane, status and buffer.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "make/RunToolWithStatus.h"
#include "support/FakeResultPane.h"
#include "support/RecordingStatusBar.h"

using namespace kobaru;
using kobaru::testing::FakeResultPane;
using kobaru::testing::RecordingStatusBar;

namespace {

// Records what the window showed at each moment of a run; as its tool it
// reports `pieces` one read at a time, with a tick after each.
struct Probe : IEventPump, IToolRunner {
    FakeResultPane pane;
    RecordingStatusBar status;
    std::vector<std::string> log;
    std::vector<std::string> pieces;
    std::function<void()> onPump;

    // Logs the pane before the hook acts, so an entry never shows what its own hook changed.
    void ProcessPendingEvents() override {
        log.push_back("pump, pane [" + pane.Text() + "]");
        if (onPump) onPump();
    }
    // Appends the pieces to the buffer, so a test's pieces must fit within the capacity; with 63
    // of 64 bytes given, the terminator still has room.
    ToolRunEnd RunTool(const ToolCommand& command, const std::string& workDir, char* buffer,
                       std::size_t capacity, const ToolRunWatch& watch) override {
        log.push_back("run " + command.line + " in " + workDir + ", pane [" + pane.Text() +
                      "], status [" + status.Activity() + "], capacity " +
                      std::to_string(capacity));
        std::size_t total = 0;
        for (const std::string& piece : pieces) {
            std::memcpy(buffer + total, piece.data(), piece.size());
            total += piece.size();
            buffer[total] = '\0';
            // Only the new piece is handed on: after "main.c(1): err" (14 bytes), "or: x\n" brings
            // the total to 20 and the view starts at 14.
            watch.output(std::string_view(buffer + total - piece.size(), piece.size()));
            watch.tick();
            // Looked at after the tick, since the tick's pump is where a test requests the stop.
            if (watch.stop->Requested()) return ToolRunEnd::Stopped;
        }
        return ToolRunEnd::OutputEnded;
    }
};

}  // namespace

TEST(RunToolWithStatus, SeparatorCommandLineAndStatusAroundTheRun) {
    struct Case {
        bool firstRun;
        bool dspCmdLine;
        std::string paneAtRun;
    };
    // A run that isn't the first puts a blank line before its own text; the command line follows
    // only when it is to be shown.
    const Case cases[] = {
        {true, false, "before\n"},
        {true, true, "before\nlnk a\n"},
        {false, false, "before\n\n"},
        {false, true, "before\n\nlnk a\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstRun) + std::to_string(c.dspCmdLine));
        Probe p;
        p.pane.SetText("before\n");
        p.pieces = {"tool text"};
        MakeState state;
        state.FirstRun = c.firstRun;
        char buffer[64] = "";
        const ToolRunEnd end = RunToolWithStatus({p, p.pane, p.status, p}, state, c.dspCmdLine,
                                                 "lnk a", "/w", buffer, 63);
        EXPECT_EQ(end, ToolRunEnd::OutputEnded);
        EXPECT_FALSE(state.FirstRun);
        // The first events are handled before the separator or command line reaches the pane.
        EXPECT_EQ(p.log.front(), "pump, pane [before\n]");
        EXPECT_EQ(p.log.at(1), "run lnk a in /w, pane [" + c.paneAtRun + "], status [" +
                                   kToolRunningText + "], capacity 63");
        EXPECT_EQ(p.status.activity, (std::vector<std::string>{kToolRunningText, ""}));
        // The captured text is in the buffer and, as it came, in the pane.
        EXPECT_STREQ(buffer, "tool text");
        EXPECT_EQ(p.pane.Text(), c.paneAtRun + "tool text");
    }
}

TEST(RunToolWithStatus, OutputReachesThePaneWhileTheToolRunsAndEventsAreHandledMeanwhile) {
    Probe p;
    p.pieces = {"main.c(1): err", "or: x\n", "done\n"};
    MakeState state;
    state.FirstRun = true;
    char buffer[64] = "";
    RunToolWithStatus({p, p.pane, p.status, p}, state, false, "SHC a.c", "/w", buffer, 63);
    // Each tick let the window run with the output read so far shown.
    EXPECT_EQ(p.log, (std::vector<std::string>{"pump, pane []",
                                               "run SHC a.c in /w, pane [], status [" +
                                                   std::string(kToolRunningText) + "], capacity 63",
                                               "pump, pane [main.c(1): err]",
                                               "pump, pane [main.c(1): error: x\n]",
                                               "pump, pane [main.c(1): error: x\ndone\n]"}));
}

TEST(RunToolWithStatus, AStopWhileTheEventsAreHandledFirstStartsNothing) {
    Probe p;
    p.pane.SetText("before\n");
    p.pieces = {"never"};
    MakeState state;
    p.onPump = [&] { state.Stop.Request(); };
    // Filled beforehand to show that the buffer is emptied even when no tool starts.
    char buffer[64] = "stale";
    EXPECT_EQ(RunToolWithStatus({p, p.pane, p.status, p}, state, true, "lnk a", "/w", buffer, 63),
              ToolRunEnd::Stopped);
    EXPECT_EQ(p.log.size(), 1u) << "no tool ran";
    EXPECT_EQ(p.pane.Text(), "before\n");
    EXPECT_TRUE(p.status.activity.empty());
    EXPECT_STREQ(buffer, "");
}

TEST(RunToolWithStatus, AStopDuringTheRunIsPassedToTheRunner) {
    Probe p;
    p.pieces = {"one\n", "two\n", "three\n"};
    MakeState state;
    state.FirstRun = true;
    int pumps = 0;
    p.onPump = [&] {
        // The first pump precedes the start and the second is the tick after "one\n", so "two\n"
        // is never reported.
        if (++pumps == 2) state.Stop.Request();
    };
    char buffer[64] = "";
    EXPECT_EQ(
        RunToolWithStatus({p, p.pane, p.status, p}, state, false, "SHC a.c", "/w", buffer, 63),
        ToolRunEnd::Stopped);
    EXPECT_EQ(p.pane.Text(), "one\n");
    EXPECT_EQ(p.status.Activity(), "");
}

#include <gtest/gtest.h>

#include <cstring>

#include "make/RunToolWithStatus.h"
#include "support/FakeResultPane.h"
#include "support/RecordingStatusBar.h"

using namespace kobaru;
using kobaru::testing::FakeResultPane;
using kobaru::testing::RecordingStatusBar;

namespace {

// Records what the window showed at each moment of a run.
struct Probe : IEventPump, IToolRunner {
    FakeResultPane pane;
    RecordingStatusBar status;
    std::vector<std::string> log;
    std::string output;

    void ProcessPendingEvents() override { log.push_back("pump, pane [" + pane.Text() + "]"); }
    void RunTool(const std::string& line, const std::string& workDir, char* buffer,
                 std::size_t capacity) override {
        log.push_back("run " + line + " in " + workDir + ", pane [" + pane.Text() + "], status [" +
                      status.Activity() + "], capacity " + std::to_string(capacity));
        std::strcpy(buffer, output.c_str());
    }
};

}  // namespace

TEST(RunToolWithStatus, SeparatorCommandLineAndStatusAroundTheRun) {
    struct Case {
        bool firstRun;
        bool dspCmdLine;
        std::string paneAtRun;
    };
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
        p.output = "tool text";
        MakeState state;
        state.FirstRun = c.firstRun;
        char buffer[64] = "";
        RunToolWithStatus({p, p.pane, p.status, p}, state, c.dspCmdLine, "lnk a", "/w", buffer, 63);
        EXPECT_FALSE(state.FirstRun);
        EXPECT_EQ(p.log, (std::vector<std::string>{"pump, pane [before\n]",
                                                   "run lnk a in /w, pane [" + c.paneAtRun +
                                                       "], status [" + kToolRunningText +
                                                       "], capacity 63"}));
        EXPECT_EQ(p.status.activity, (std::vector<std::string>{kToolRunningText, ""}));
        // The captured text stays in the buffer for the caller.
        EXPECT_STREQ(buffer, "tool text");
        EXPECT_EQ(p.pane.Text(), c.paneAtRun);
    }
}

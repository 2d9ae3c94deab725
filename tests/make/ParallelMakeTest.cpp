// The make with several sources compiled at once, over stand-in tools.
#include <cerrno>
#include <filesystem>
#include <sstream>

#include "StandinMake.h"
#include "make/CommandLines.h"
#include "make/RunToolWithStatus.h"

using namespace kobaru;
using kobaru::testing::Native;
using kobaru::testing::StandinMake;
using kobaru::testing::TempDir;
namespace fs = std::filesystem;

namespace {

class ParallelMake : public StandinMake {
public:
    // The lines of the stand-ins' running.log: "enter N" or "peers N".
    std::vector<std::pair<std::string, int>> RunningLog() const {
        std::vector<std::pair<std::string, int>> entries;
        std::istringstream in(TempDir::read(tools.Path("running.log")));
        std::string what;
        int count = 0;
        while (in >> what >> count) entries.emplace_back(what, count);
        return entries;
    }
};

TEST_F(ParallelMake, PaneTextEqualsTheSerialMakesWhateverOrderTheToolsEndIn) {
    Sources({"a.c", "b.c", "c.src", "d.c", "notes.txt"});
    project.Options.ObjType = "asmcode";
    settings.DspCmdLine = true;
    // a.c's compile ends only after b.c's has: the outputs arrive out of order.
    tools.Script("SHC",
                 "when a.c waitfile b.done\noutargs\noutput\nrecord\nwhen b.c touch b.done\n");
    tools.Script("asmsh", "outargs\nerr asm(1): warning: on stderr\noutput\nrecord\n");
    tools.Script("lnk", "outargs\noutput\nrecord\n");
    tools.Script("cnvs", "outraw converted, no final break\nrecord\n");

    // One tool after the other (b.done is there, so a.c does not wait).
    std::ofstream(tools.Path("b.done")).close();
    settings.MakeJobs = 1;
    ASSERT_TRUE(Make());
    const std::string serial = pane.Text();
    const std::set<int> serialMarks = pane.underlined;
    const auto serialSelection = pane.selectedLine;
    TakeCalls();

    fs::remove(tools.Path("b.done"));
    settings.MakeJobs = 3;
    ASSERT_TRUE(Make());
    EXPECT_FALSE(outcome->stopped);
    EXPECT_EQ(pane.Text(), serial);
    EXPECT_EQ(pane.underlined, serialMarks);
    EXPECT_EQ(pane.selectedLine, serialSelection);
    EXPECT_EQ(user.Beeps(), 1);

    // b.c's compile really ended before a.c's; every source's assembly came
    // after its compile; the link and the conversion came after everything.
    const auto calls = TakeCalls();
    ASSERT_EQ(calls.size(), 9u);
    const auto position = [&](const std::string& tool, const std::string& source) {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i][0].find(tool) != std::string::npos &&
                calls[i][1].find(Native("/") + source) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(position("SHC", "b.c"), position("SHC", "a.c"));
    for (const char* source : {"a", "b", "d"})
        EXPECT_LT(position("SHC", std::string(source) + ".c"),
                  position("asmsh", std::string(source) + ".src"))
            << source;
    EXPECT_EQ(calls[7][0], tools.Path("lnk"));
    EXPECT_EQ(calls[8][0], tools.Path("cnvs"));
    EXPECT_EQ(status.Activity(), "");
    EXPECT_FALSE(state.Running);
}

TEST_F(ParallelMake, RunsUpToJobsToolsAtOnceAndNoMore) {
    Sources({"s1.c", "s2.c", "s3.c", "s4.c"});
    settings.MakeJobs = 2;
    // Each compile but the last waits until a later one has started: they
    // only get past that while two really run at once.
    tools.Script("SHC", "enter\nbarrier 4\nleave\noutput\n");
    ASSERT_TRUE(Make());

    const auto log = RunningLog();
    ASSERT_EQ(log.size(), 8u) << pane.Text();
    for (const auto& [what, count] : log) {
        if (what == "enter") {
            EXPECT_LE(count, 2);
        } else {
            EXPECT_EQ(count, 1) << "a compile waited in vain for a later one";
        }
    }
    for (const char* object : {"s1.obj", "s2.obj", "s3.obj", "s4.obj"})
        EXPECT_TRUE(Exists(object)) << object;
}

TEST_F(ParallelMake, AStopEndsEveryRunningToolAndStartsNoOther) {
    Sources({"s1.c", "s2.c", "s3.c", "s4.c"});
    project.Options.ObjType = "asmcode";
    settings.MakeJobs = 2;
    // Compiles that would never end by themselves.
    tools.Script("SHC", "record\nenter\nwaitfile never\n");
    // The stop is pressed once both are running.
    pump.onTurn = [&] {
        if (fs::exists(tools.Path("running.log")) && RunningLog().size() == 2) state.Stop.Request();
    };
    ASSERT_TRUE(Make());
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->stopped);
    // Two compiles started, no assembly, link or conversion.
    EXPECT_EQ(TakeCalls().size(), 2u);
    EXPECT_EQ(pane.LineText(pane.LineCount() - 1), kMakeStoppedLine);
    EXPECT_FALSE(Exists("prj.abs"));
    EXPECT_FALSE(state.Running);
}

TEST_F(ParallelMake, EntriesThatShareAFileKeepTheirListOrder) {
    // x.c makes x.obj, which the header entry x.h deletes after it; a.c and
    // a.src both make a.obj, the assembler's last.
    Sources({"x.c", "x.h", "a.c", "a.src"});
    settings.MakeJobs = 4;
    tools.Script("SHC", "enter\noutput\nleave\n");
    tools.Script("asmsh", "enter\noutput\nleave\n");
    ASSERT_TRUE(Make());
    EXPECT_FALSE(Exists("x.obj"));
    EXPECT_EQ(TempDir::read(File("a.obj")), "made by asmsh\n");
    for (const auto& [what, count] : RunningLog()) EXPECT_EQ(count, 1) << pane.Text();
}

TEST_F(ParallelMake, StaleOutputsAreDeletedAndToolsThatCannotStartLeaveNothing) {
    Sources({"m.c", "n.src"});
    settings.MakeJobs = 2;
    for (const char* stale : {"m.obj", "m.src", "n.obj", "prj.abs", "prj.mot"}) Put(stale, "stale");
    for (const char* tool : {"SHC", "asmsh", "lnk", "cnvs"}) tools.Script(tool, "record\n");
    ASSERT_TRUE(Make());
    for (const char* gone : {"m.obj", "m.src", "n.obj", "prj.abs", "prj.mot"})
        EXPECT_FALSE(Exists(gone)) << gone;
    EXPECT_EQ(TakeCalls().size(), 4u);

    // An assembler that is a file but no program: its step shows the one
    // line that says so, as a make one by one does.
    fs::remove(tools.Path("asmsh"));
    std::ofstream(tools.Path("asmsh")) << "not a program";
    settings.MakeJobs = 1;
    ASSERT_TRUE(Make());
    const std::string serial = pane.Text();
    EXPECT_NE(serial.find(NotStartedLine(tools.Path("asmsh"), EACCES)), std::string::npos)
        << serial;
    settings.MakeJobs = 2;
    ASSERT_TRUE(Make());
    EXPECT_EQ(pane.Text(), serial);
}

#ifndef _WIN32
// A compile that ends by a signal leaves its line in list order, as a make
// one tool after the other shows it, and counts as an error.
TEST_F(ParallelMake, AToolEndedByASignalShowsItsLineAsOneByOne) {
    Sources({"a.c", "b.c"});
    kobaru::testing::EndsBySignal(tools, "SHC.exe", "half a line", "KILL");
    settings.MakeJobs = 1;
    ASSERT_TRUE(Make());
    const std::string serial = pane.Text();
    const std::string line = AbnormalEndLine(tools.Path("SHC.exe"), "SIGKILL");
    EXPECT_EQ(serial.rfind("half a line\n" + line + "\n\nhalf a line\n" + line + "\n\n", 0), 0u)
        << serial;
    settings.MakeJobs = 2;
    ASSERT_TRUE(Make());
    EXPECT_EQ(pane.Text(), serial);
    EXPECT_EQ(outcome->counts.errors, 2);
}
#endif

}  // namespace

// Which program each of the make's tools starts, and a stop asked for before
// any tool of the make runs.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "StandinMake.h"
#include "make/MakeSequence.h"

using namespace kobaru;
using kobaru::testing::StandinMake;
using kobaru::testing::TempDir;
namespace fs = std::filesystem;

namespace {

class StartAndStop : public StandinMake {
public:
    StartAndStop() {
        Sources({"a.c", "b.src"});
        settings.ObjConv = true;
        for (const char* tool : {"SHC", "asmsh", "lnk", "cnvs"})
            tools.Script(tool, "record\noutput\n");
    }

    std::vector<std::string> Ran(const standin::ToolFolder& folder) const {
        std::vector<std::string> names;
        for (const auto& call : folder.Calls()) names.push_back(call["name"]);
        return names;
    }
};

const std::vector<std::string> kAllTools = {"SHC", "asmsh", "lnk", "cnvs"};

}  // namespace

// The tool folder "SH tools" beside a file "SH": each tool of the make is the
// file the make names, whatever "SH" is.
TEST_F(StartAndStop, ToolsInAFolderWithABlankRunWhateverStandsBesideIt) {
    const standin::ToolFolder spaced(dir.path() / "SH tools");
    for (const char* tool : {"SHC", "asmsh", "lnk", "cnvs"})
        spaced.Script(tool, "record\noutput\n");
    settings.CompilerPath = spaced.Path("SHC.exe");
    for (const bool executable : {true, false}) {
        SCOPED_TRACE(executable ? "an executable SH" : "a data file SH");
        const standin::ToolFolder folder(dir.path(), {});
        fs::remove(folder.LogPath());
        fs::remove(folder.FilePath("SH"));
        if (executable) {
            folder.Add("SH");
            folder.Script("SH", "record\nout not the tool\n");
        } else {
            std::ofstream(folder.FilePath("SH")) << "data";
        }
        fs::remove(spaced.LogPath());
        ASSERT_TRUE(Make());
        EXPECT_EQ(Ran(spaced), kAllTools) << pane.Text();
        EXPECT_FALSE(fs::exists(folder.LogPath())) << "SH ran";
        EXPECT_EQ(pane.Text().find("を起動できません"), std::string::npos) << pane.Text();
#ifndef _WIN32
        // Under Wine the stand-in tools in this folder leave no outputs yet:
        // which tool ran is what this checks there.
        EXPECT_TRUE(Exists("a.obj") && Exists("b.obj") && Exists("prj.abs") && Exists("prj.mot"));
#endif
    }
}

// A stop asked for before the make's first tool (a Ctrl+C while kobaru-make
// reads the project, the stop of the window while the project is saved) lets
// no tool run and leaves every file as it is, one after the other and with
// several at once; the next make runs whole.
TEST_F(StartAndStop, AStopBeforeTheFirstToolLetsNothingRun) {
    struct Case {
        const char* when;
        int jobs;
    };
    const Case cases[] = {{"before", 1}, {"before", 3}, {"while saved", 1}, {"while saved", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.when) + ", jobs " + std::to_string(c.jobs));
        settings.MakeJobs = c.jobs;
        Put("a.obj", "old object");
        Put("prj.abs", "old program");
        fs::remove(tools.LogPath());
        const bool whileSaved = std::string(c.when) == "while saved";
        if (!whileSaved) state.Stop.Request();
        const std::string projectFile = project.ProjectFile;
        if (whileSaved) project.ProjectFile.clear();
        pane = kobaru::testing::FakeResultPane();
        MakeSequence make(MakePorts{user, pane, status, pump, runner,
                                    [&] {
                                        state.Stop.Request();
                                        project.ProjectFile = projectFile;
                                        return true;
                                    }},
                          state);
        const std::optional<MakeOutcome> stopped = make.Run(settings, project);
        ASSERT_TRUE(stopped.has_value());
        EXPECT_TRUE(stopped->stopped);
        EXPECT_TRUE(tools.Calls().empty());
        EXPECT_EQ(pane.Text(), std::string(kMakeStoppedLine) + "\n");
        EXPECT_EQ(TempDir::read(File("a.obj")), "old object");
        EXPECT_EQ(TempDir::read(File("prj.abs")), "old program");
        EXPECT_FALSE(state.Stop.Requested()) << "taken back for the next make";

        ASSERT_TRUE(Make());
        EXPECT_FALSE(outcome->stopped);
        std::vector<std::string> ran = Ran(tools);
        std::sort(ran.begin(), ran.end());
        std::vector<std::string> all = kAllTools;
        std::sort(all.begin(), all.end());
        EXPECT_EQ(ran, all);
    }
}

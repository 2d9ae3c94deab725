// Which program each of the make's tools starts.
#include <filesystem>
#include <fstream>

#include "StandinMake.h"
#include "make/MakeSequence.h"

using namespace kobaru;
using kobaru::testing::StandinMake;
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
        EXPECT_TRUE(Exists("a.obj") && Exists("b.obj") && Exists("prj.abs") && Exists("prj.mot"));
    }
}

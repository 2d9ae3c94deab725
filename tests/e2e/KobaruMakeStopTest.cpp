// kobaru-make stopped at any moment, over stand-in tools: a stop asked for
// before the first tool is honoured.

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "cli/MakeCommand.h"
#include "make/MakeSequence.h"
#include "standin/StandinCalls.h"
#include "support/TempDir.h"

namespace kobaru {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

class KobaruMakeStop : public ::testing::Test {
protected:
    KobaruMakeStop() : tools(dir.path() / "SH" / "BIN") {
        fs::create_directories(folder);
        fs::copy(KOBARU_SAMPLE_DIR, folder, fs::copy_options::recursive);
    }

    std::vector<std::string> Args() const {
        return {"--settings", dir.file("none.ini"), "--compiler", tools.Path("SHC.exe"),
                folder + "/sample.prj"};
    }

    TempDir dir;
    std::string folder = dir.file("my prj");
    standin::ToolFolder tools;
};

// A Ctrl+C or SIGTERM asks the make to stop (kobaru-make's main does no
// more): one that came while kobaru-make read the settings and the project,
// before the first tool, stops the make all the same.
TEST_F(KobaruMakeStop, AStopBeforeTheFirstToolIsHonoured) {
    for (const char* tool : {"SHC", "asmsh", "lnk", "cnvs"}) tools.Script(tool, "record\noutput\n");
    MakeState state;
    state.Stop.Request();
    std::ostringstream out, err;
    // It works from the project's folder, as kobaru-make does.
    const fs::path startFolder = fs::current_path();
    const int status = RunMakeCommand(Args(), KOBARU_MAKE, out, err, state);
    fs::current_path(startFolder);
    EXPECT_EQ(status, kMakeCannotRun) << err.str();
    EXPECT_TRUE(tools.Calls().empty());
    EXPECT_EQ(out.str(), std::string(kMakeStoppedLine) + "\n");
    EXPECT_FALSE(fs::exists(folder + "/start.obj"));
}

}  // namespace
}  // namespace kobaru

// A make acts on the folder it started in: bare source entries name files of
// the folder that was current at its start, and a move of the current folder
// while it runs (a command handled between two tools) changes none of the
// files it deletes or makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "StandinMake.h"
#include "platform/FileSystem.h"

using namespace kobaru;
using namespace kobaru::testing;
namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class MakeStartFolder : public StandinMake, public ::testing::WithParamInterface<int> {
protected:
    MakeStartFolder() : startedIn_(CurrentFolder()) {}
    ~MakeStartFolder() override { SetCurrentFolder(startedIn_); }

private:
    std::string startedIn_;
};

}  // namespace

TEST_P(MakeStartFolder, AMoveOfTheCurrentFolderDuringTheMakeLeavesTheOtherFolderAlone) {
    settings.MakeJobs = GetParam();
    settings.ObjConv = true;
    // The project's own sources by bare name, from its folder.
    for (const char* name : {"m.c", "n.c", "led.c"}) Put(name, "int x;\n");
    project.SrcFiles = {"m.c", "n.c", "led.c"};
    Put("led.src", "stale\n");
    ASSERT_TRUE(SetCurrentFolder(prj));
    // Another project's folder with hand-written files of the same names.
    const std::string other = dir.file("other");
    fs::create_directories(other);
    for (const char* name : {"m.obj", "n.obj", "led.obj", "led.src", "prj.abs"})
        std::ofstream(fs::path(other) / name, std::ios::binary) << "hand-written " << name << "\n";
    // At the first pause the current folder moves there.
    pump.onTurn = [&] {
        if (pump.calls == 1) {
            ASSERT_TRUE(SetCurrentFolder(other));
        }
    };

    ASSERT_TRUE(Make());
    EXPECT_GE(pump.calls, 2);
    EXPECT_FALSE(outcome->stopped);
    for (const char* name : {"m.obj", "n.obj", "led.obj", "led.src", "prj.abs"})
        EXPECT_EQ(Read((fs::path(other) / name).string()),
                  std::string("hand-written ") + name + "\n")
            << name;
    // The make's own folder had its stale file deleted and its objects made.
    EXPECT_FALSE(Exists("led.src"));
    for (const char* name : {"m.obj", "n.obj", "led.obj", "prj.abs", "prj.mot"})
        EXPECT_TRUE(Exists(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(OneOrTwoAtOnce, MakeStartFolder, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& run) {
                             return "jobs" + std::to_string(run.param);
                         });

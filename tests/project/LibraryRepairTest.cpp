/*
 * Checks how the library folder is derived from the compiler path and how missing libraries in the
 * make options are redirected to it. The fixture builds a compiler tree and a project folder on
 * disk and makes the project folder current, since bare library names are looked up there.
 * RepairLibFiles then edits the slots in place, raises the modified flag and reports through the
 * scripted user port. The tests compare all three effects, including the cases where nothing may
 * change.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ProjectTestSupport.h"
#include "project/LibraryRepair.h"
#include "support/NativePath.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"

using namespace kobaru;
using namespace kobaru::testing;
using kobaru::testing::Native;
namespace fs = std::filesystem;

// The file name and its folder are dropped and LIB is appended, so /opt/sh/bin/SHC.exe gives
// /opt/sh/LIB/. In /SHC.exe there is no second folder to drop and the root separator stays, which
// gives //LIB/; an empty path gives /LIB/.
TEST(LibraryFolder, TwoFolderPartsThenLib) {
    struct Case {
        PathStyle style;
        const char* compiler;
        const char* folder;
    };
    const Case cases[] = {
        {PathStyle::Windows, "C:\\SH\\BIN\\SHC.exe", "C:\\SH\\LIB\\"},
        {PathStyle::Windows, "C:\\SHC.exe", "C:\\\\LIB\\"},
        {PathStyle::Windows, "", "\\LIB\\"},
        {PathStyle::Posix, "/opt/sh/bin/SHC.exe", "/opt/sh/LIB/"},
        {PathStyle::Posix, "/SHC.exe", "//LIB/"},
        {PathStyle::Posix, "", "/LIB/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.compiler);
        EXPECT_EQ(LibraryFolder(c.compiler, c.style), c.folder);
    }
}

class RepairLibFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        compiler = dir.write("SH/BIN/SHC.exe", "");
        lib = dir.file("SH/LIB") + Native("/");
        dir.write("SH/LIB/SHCPICF.LIB", "");
        dir.write("SH/LIB/OTHER.LIB", "");
        // A folder named like a library: a lookup that tests only whether the name exists would
        // accept it as a file.
        fs::create_directories(dir.file("SH/LIB/dir.lib"));
        prj = dir.file("PRJ");
        dir.write("PRJ/local.lib", "");
        ASSERT_TRUE(SetCurrentFolder(prj));
    }

    TempDir dir;
    // Members are destroyed in reverse order, so the guard goes before the temporary folder does.
    CurrentFolderGuard guard;
    ScriptedUserPort user;
    std::string compiler, lib, prj;
};

TEST_F(RepairLibFilesTest, EachMissingLibraryGivesOneMessageInSlotOrder) {
    TMakeOptions o;
    o.LibFiles = {dir.file("OLD/LIB/SHCPICF.LIB"),  // missing, in the library folder
                  "",
                  dir.file("OLD/MISSING.LIB"),  // nowhere
                  prj + Native("/local.lib"),   // where the project says
                  "OTHER.LIB",                  // bare name, not in the current folder
                  "local.lib",                  // bare name, in the current folder
                  dir.file("OLD/dir.lib"),      // only a folder of that name in LIB
                  "",
                  "",
                  ""};
    int modified = 0;
    RepairLibFiles(o, modified, compiler, user);

    // Slots 0 and 4 are found by file name in the library folder and rewritten. Slots 2 and 6 are
    // found nowhere and keep their text, although they are reported too.
    EXPECT_EQ(o.LibFiles[0], lib + "SHCPICF.LIB");
    EXPECT_EQ(o.LibFiles[2], dir.file("OLD/MISSING.LIB"));
    EXPECT_EQ(o.LibFiles[3], prj + Native("/local.lib"));
    EXPECT_EQ(o.LibFiles[4], lib + "OTHER.LIB");
    EXPECT_EQ(o.LibFiles[5], "local.lib");
    EXPECT_EQ(o.LibFiles[6], dir.file("OLD/dir.lib"));
    EXPECT_EQ(modified, 1);
    // Four missing slots, 0, 2, 4 and 6, give four pairs of beep and notice; empty slots and
    // libraries that are present stay silent.
    EXPECT_EQ(user.events,
              (std::vector<UserEvent>{
                  {UserEvent::Beep, {}, {}},
                  {UserEvent::Notice,
                   "指定ライブラリのフォルダを [ " + lib + "SHCPICF.LIB ] に置き換えました",
                   {}},
                  {UserEvent::Beep, {}, {}},
                  {UserEvent::Notice,
                   "指定ライブラリ [ " + dir.file("OLD/MISSING.LIB") + " ] は存在しません",
                   {}},
                  {UserEvent::Beep, {}, {}},
                  {UserEvent::Notice,
                   "指定ライブラリのフォルダを [ " + lib + "OTHER.LIB ] に置き換えました",
                   {}},
                  {UserEvent::Beep, {}, {}},
                  {UserEvent::Notice,
                   "指定ライブラリ [ " + dir.file("OLD/dir.lib") + " ] は存在しません",
                   {}},
              }));
}

TEST_F(RepairLibFilesTest, NothingToRepairLeavesModifiedAlone) {
    struct Case {
        const char* name;
        std::array<std::string, 10> libs;
        int modifiedBefore;
    };
    const Case cases[] = {
        {"all empty", {}, 0},
        {"all present", {prj + Native("/local.lib"), "local.lib", lib + "OTHER.LIB"}, 0},
        {"present, already modified", {"local.lib"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUserPort quiet;
        TMakeOptions o;
        o.LibFiles = c.libs;
        // Starting from 0 and from 1 shows that the flag is neither raised without a repair nor
        // reset when the project was already modified.
        int modified = c.modifiedBefore;
        RepairLibFiles(o, modified, compiler, quiet);
        EXPECT_EQ(o.LibFiles, c.libs);
        EXPECT_EQ(modified, c.modifiedBefore);
        EXPECT_TRUE(quiet.events.empty());
    }
}

TEST_F(RepairLibFilesTest, NotFoundAnywhereKeepsModifiedAtZero) {
    TMakeOptions o;
    o.LibFiles[0] = dir.file("OLD/NONE.LIB");
    int modified = 0;
    RepairLibFiles(o, modified, "", user);  // no compiler: looks in /LIB/
    EXPECT_EQ(o.LibFiles[0], dir.file("OLD/NONE.LIB"));
    // A notice alone is not a change: the flag is raised only when a slot gets a new path.
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(user.Notices(),
              std::vector<std::string>{"指定ライブラリ [ " + dir.file("OLD/NONE.LIB") +
                                       " ] は存在しません"});
}

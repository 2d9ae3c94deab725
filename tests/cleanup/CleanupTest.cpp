#include "cleanup/Cleanup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"

namespace kobaru {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedUserPort;
using testing::TempDir;
using testing::UserEvent;

bool Exists(const std::string& path) {
    return fs::symlink_status(path).type() != fs::file_type::not_found;
}

TEST(CleanUpProjectFolder, NoDeletesNothingAndShowsNoCount) {
    TempDir dir;
    dir.write("main.obj", "o");
    ScriptedUserPort user;
    user.Answer(false);
    EXPECT_EQ(CleanUpProjectFolder(dir.file("proj.prj"), user), std::nullopt);
    EXPECT_TRUE(Exists(dir.file("main.obj")));
    EXPECT_EQ(user.events,
              (std::vector<UserEvent>{
                  {UserEvent::Question,
                   " [*.bak], [*.obj], [*.abs], [*.src], [*.lst], [*.map] を削除しますか？",
                   dir.str()}}));
}

TEST(CleanUpProjectFolder, DeletesTheSixKindsInTheProjectFolderOnly) {
    TempDir dir;
    for (const char* name :
         {"main.obj", "MAIN.OBJ", "main.src", "prog.abs", "prog.map", "x.Bak", "list.LST",
          ".hidden.lst", "readme.txt", "main.c", "obj", "a.obj.c", "sub/deep.obj", "proj.prj"})
        dir.write(name, "x");
    fs::create_directory(dir.file("out.obj"));
    const std::string readOnly = dir.write("keep.bak", "x");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    // A link is removed as a link: what it points to stays.
    TempDir elsewhere;
    const std::string target = elsewhere.write("target.obj", "t");
    fs::create_symlink(target, dir.file("link.map"));

    ScriptedUserPort user;
    user.Answer(true);
    EXPECT_EQ(CleanUpProjectFolder(dir.file("proj.prj"), user), 9);

    for (const char* gone : {"main.obj", "MAIN.OBJ", "main.src", "prog.abs", "prog.map", "x.Bak",
                             "list.LST", ".hidden.lst", "link.map"})
        EXPECT_FALSE(Exists(dir.file(gone))) << gone;
    for (const char* kept : {"readme.txt", "main.c", "obj", "a.obj.c", "sub/deep.obj", "proj.prj",
                             "out.obj", "keep.bak"})
        EXPECT_TRUE(Exists(dir.file(kept))) << kept;
    EXPECT_TRUE(Exists(target));

    ASSERT_EQ(user.events.size(), 3u);
    EXPECT_EQ(user.events[1].kind, UserEvent::Beep);
    EXPECT_EQ(user.events[2],
              (UserEvent{UserEvent::Notice, " [9]個のファイルを削除しました ", {}}));

    // Right after, nothing is left to delete and the total 0 is shown alike.
    user.events.clear();
    user.Answer(true);
    EXPECT_EQ(CleanUpProjectFolder(dir.file("proj.prj"), user), 0);
    EXPECT_EQ(user.Notices(), (std::vector<std::string>{" [0]個のファイルを削除しました "}));
}

TEST(CleanUpProjectFolder, MissingFolderCountsZero) {
    TempDir dir;
    ScriptedUserPort user;
    user.Answer(true);
    EXPECT_EQ(CleanUpProjectFolder(dir.file("gone/proj.prj"), user), 0);
    EXPECT_EQ(user.Notices(), (std::vector<std::string>{" [0]個のファイルを削除しました "}));
}

// Runs in a temporary current folder and goes back to the old one after.
class InCurrentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        fs::current_path(here_.path());
    }
    void TearDown() override { fs::current_path(old_); }
    TempDir here_;
    fs::path old_;
};

TEST_F(InCurrentFolder, WithoutAProjectFolderNothingIsDeletedAndTheUserIsToldToSave) {
    here_.write("stray.obj", "x");
    for (const std::string projectFile : {"", "proj.prj"}) {
        ScriptedUserPort user;  // no answer scripted: a question would fail the test
        EXPECT_EQ(CleanUpProjectFolder(projectFile, user), std::nullopt);
        EXPECT_EQ(user.events,
                  (std::vector<UserEvent>{{UserEvent::Beep, {}, {}},
                                          {UserEvent::Notice, kCleanupNeedsSavedProject, {}}}));
    }
    EXPECT_TRUE(Exists(here_.file("stray.obj")));
}

// The sample's start-up routine start.src is an assembler source that
// "*.src" matches: a file of the source or edit list is never deleted and
// not counted, however the list names it.
TEST_F(InCurrentFolder, FilesOfTheProjectsListsAreKept) {
    TempDir project;
    for (const char* name :
         {"start.src", "boot.src", "notes.bak", "alias.src", "main.src", "main.obj", "main.c"})
        project.write(name, "x");
    TempDir elsewhere;
    const std::string outside = elsewhere.write("vectors.src", "v");
    fs::create_symlink(outside, project.file("linked.src"));  // a registered link
    here_.write("boot.src", "not the project's");
    fs::create_hard_link(project.file("alias.src"), project.file("hard.src"));

    const std::vector<std::string> registered = {
        project.file("start.src"),       // absolute
        "boot.src",                      // bare: the project folder's and the current one's
        project.str() + "/./notes.bak",  // another spelling of the same file
        project.file("alias.src"),       // its hard link hard.src is the same file
        project.file("linked.src"),      // the link and what it leads to
        project.file("main.c")};
    ScriptedUserPort user;
    user.Answer(true);
    EXPECT_EQ(CleanUpProjectFolder(project.file("proj.prj"), user, registered), 2);
    EXPECT_EQ(user.Notices(), (std::vector<std::string>{" [2]個のファイルを削除しました "}));
    for (const char* kept :
         {"start.src", "boot.src", "notes.bak", "alias.src", "hard.src", "linked.src", "main.c"})
        EXPECT_TRUE(Exists(project.file(kept))) << kept;
    for (const char* gone : {"main.src", "main.obj"})
        EXPECT_FALSE(Exists(project.file(gone))) << gone;
    EXPECT_TRUE(Exists(outside));
    EXPECT_TRUE(Exists(here_.file("boot.src")));
}

TEST(DeleteMatchingFiles, TakesOnlyThePatternsExtension) {
    TempDir dir;
    for (const char* name : {"a.lst", "b.LsT", "c.lst.bak", "d.lstx", "e.ls"}) dir.write(name, "x");
    EXPECT_EQ(DeleteMatchingFiles(dir.str(), "*.lst"), 2);
    EXPECT_FALSE(Exists(dir.file("a.lst")));
    EXPECT_FALSE(Exists(dir.file("b.LsT")));
    EXPECT_TRUE(Exists(dir.file("c.lst.bak")));
    EXPECT_TRUE(Exists(dir.file("d.lstx")));
    EXPECT_TRUE(Exists(dir.file("e.ls")));
}

}  // namespace
}  // namespace kobaru

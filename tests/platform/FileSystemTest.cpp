/*
 * Checks the file system helpers against real files, folders, links and pipes in a temporary
 * folder. Tests that need a certain current folder change it for the whole process, so they hold a
 * CurrentFolderGuard that puts it back. The cases centre on what is not an ordinary file: missing
 * names, folders and named pipes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/FileSystem.h"
#include "support/TempDir.h"

using namespace kobaru;
using kobaru::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Restores the current directory when a test has moved it.
class CurrentFolderGuard {
public:
    CurrentFolderGuard() : saved_(CurrentFolder()) {}
    // Runs also when a failed ASSERT leaves the test early, so later tests do not start in the
    // wrong folder.
    ~CurrentFolderGuard() { SetCurrentFolder(saved_); }

private:
    std::string saved_;
};

}  // namespace

TEST(FileSystem, ExistenceTellsFilesFromFolders) {
    TempDir dir;
    const std::string file = dir.write("f.txt", "x");
    fs::create_directory(dir.file("d"));
    fs::create_symlink(file, dir.file("link"));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);

    struct Case {
        std::string path;
        bool file;
        bool folder;
    };
    // A link is judged by its target. A named pipe exists but is neither an ordinary file nor a
    // folder, so both answers are false.
    const Case cases[] = {
        {file, true, false},
        {dir.file("d"), false, true},
        {dir.file("link"), true, false},
        {dir.file("fifo"), false, false},
        {dir.file("none"), false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileExists(c.path), c.file);
        EXPECT_EQ(FolderExists(c.path), c.folder);
    }

    // Declared after dir and so destroyed before it: the process has left the temporary folder by
    // the time dir goes.
    CurrentFolderGuard guard;
    ASSERT_TRUE(SetCurrentFolder(dir.str()));
    EXPECT_TRUE(FileExists("f.txt"));  // a bare name is looked up in the current directory
    EXPECT_FALSE(SetCurrentFolder(dir.file("none")));
    // The refused change above must leave the current folder as it was. The expected path is made
    // canonical because the temporary path may itself run through a link.
    EXPECT_EQ(CurrentFolder(), fs::canonical(dir.path()).string());
}

TEST(FileSystem, ListFilesMatchesOrdinaryFilesWithoutRegardToCaseSorted) {
    TempDir dir;
    for (const char* name : {"b.prj", "A.PRJ", "c.prj.bak", ".hidden.prj", "notes.txt", "a.prj"})
        dir.write(name, "x");
    fs::create_directory(dir.file("folder.prj"));
    // Capitals sort before small letters, so A.PRJ precedes a.prj. The pattern must match to the
    // end, which leaves out c.prj.bak; the hidden file and the folder are left out although their
    // names end in .prj.
    EXPECT_EQ(ListFiles(dir.str(), "*.prj"), (std::vector<std::string>{"A.PRJ", "a.prj", "b.prj"}));
    // A question mark stands for exactly one character, so notes.txt does not match.
    EXPECT_EQ(ListFiles(dir.str(), "?.txt"), std::vector<std::string>{});
    EXPECT_EQ(ListFiles(dir.file("missing"), "*"), std::vector<std::string>{});
}

TEST(FileSystem, AbsolutePathResolvesDotsAsText) {
    TempDir dir;
    fs::create_directories(dir.path() / "exe" / "bin");
    CurrentFolderGuard guard;
    ASSERT_TRUE(SetCurrentFolder((dir.path() / "exe" / "bin").string()));
    // Read back from the process instead of taken from dir, as the two may differ when the
    // temporary path contains a link.
    const std::string base = CurrentFolder();
    const std::string parent = base.substr(0, base.rfind('/'));

    struct Case {
        std::string in, out;
    };
    // The paths need not exist. In the first case ".." takes away b, while ".", the doubled slash
    // and the last slash disappear, leaving /a/c/d/e; ".." at the root stays at the root.
    const Case cases[] = {
        {"/a/b/../c/./d//e/", "/a/c/d/e"},
        {"/..", "/"},
        {"/", "/"},
        {"../@PRJ00/x.prj", parent + "/@PRJ00/x.prj"},
        {"name", base + "/name"},
        {"", base},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(AbsolutePath(c.in), c.out);
    }
}

TEST(FileSystem, ReadFileContentsTellsMissingFromUnreadable) {
    TempDir dir;
    const std::string file = dir.write("f", std::string("a\0b", 3));
    // Starts as the opposite of the expected answer, so the check fails if a successful read
    // leaves the flag untouched.
    bool missing = true;
    EXPECT_EQ(ReadFileContents(file, &missing), std::string("a\0b", 3));
    EXPECT_FALSE(missing);
    EXPECT_EQ(ReadFileContents(dir.file("none"), &missing), std::nullopt);
    EXPECT_TRUE(missing);
    EXPECT_EQ(ReadFileContents(dir.str(), &missing), std::nullopt);  // a folder
    EXPECT_FALSE(missing);
    // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the test
    // here.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    EXPECT_EQ(ReadFileContents(dir.file("fifo"), &missing),
              std::nullopt);  // returns, does not wait
    EXPECT_FALSE(missing);
}

TEST(FileSystem, ExecutablePathNamesThisTestProgram) {
    const std::string exe = ExecutablePath();
    // Must match the name of the built test binary; renaming that target breaks this check.
    EXPECT_EQ(exe.substr(exe.rfind('/') + 1), "test_platform");
    EXPECT_TRUE(FileExists(exe));
}

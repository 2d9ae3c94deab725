/*
 * Checks the platform file functions against real files in a TempDir: existence, listing, path
 * resolution, reading, the running program's path, and replacing a file's contents. The tests that
 * move the current folder hold a CurrentFolderGuard, because that folder belongs to the whole
 * process and would leak into later tests. The last two tests call ReplaceFileContents and compare
 * the folder through Names, so a leftover or wrongly removed file shows up.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/FileSystem.h"
#include "support/TempDir.h"
#include "text/Errors.h"

using namespace kobaru;
using kobaru::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Restores the current directory when a test has moved it.
class CurrentFolderGuard {
public:
    CurrentFolderGuard() : saved_(CurrentFolder()) {}
    ~CurrentFolderGuard() { SetCurrentFolder(saved_); }

private:
    std::string saved_;
};

}  // namespace

TEST(FileSystem, ExistenceTellsFilesFromFolders) {
    TempDir dir;
    const std::string file = dir.write("f.txt", "x");
    fs::create_directory(dir.file("d"));
    // The link is followed: it points to an ordinary file, so it has to count as one.
    fs::create_symlink(file, dir.file("link"));
    // A FIFO exists but is neither an ordinary file nor a folder, so both functions must answer
    // false for it.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);

    struct Case {
        std::string path;
        bool file;
        bool folder;
    };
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

    // Declared after dir and so destroyed before it: the process has left the folder when dir
    // goes. It also runs when an ASSERT returns early.
    CurrentFolderGuard guard;
    ASSERT_TRUE(SetCurrentFolder(dir.str()));
    EXPECT_TRUE(FileExists("f.txt"));  // a bare name is looked up in the current directory
    // A refused change must leave the current folder as it was, which the next check relies on.
    EXPECT_FALSE(SetCurrentFolder(dir.file("none")));
    // The system reports the current folder with symbolic links resolved, so the expected path is
    // resolved as well.
    EXPECT_EQ(CurrentFolder(), fs::canonical(dir.path()).string());
}

TEST(FileSystem, ListFilesMatchesOrdinaryFilesWithoutRegardToCaseSorted) {
    TempDir dir;
    for (const char* name : {"b.prj", "A.PRJ", "c.prj.bak", ".hidden.prj", "notes.txt", "a.prj"})
        dir.write(name, "x");
    fs::create_directory(dir.file("folder.prj"));
    // Matching ignores case but sorting goes by bytes: 'A' (65) comes before 'a' (97). The pattern
    // must cover the whole name, which rules out c.prj.bak; the hidden file and the folder are
    // left out too.
    EXPECT_EQ(ListFiles(dir.str(), "*.prj"), (std::vector<std::string>{"A.PRJ", "a.prj", "b.prj"}));
    // "?" stands for exactly one character, and "notes" has five.
    EXPECT_EQ(ListFiles(dir.str(), "?.txt"), std::vector<std::string>{});
    EXPECT_EQ(ListFiles(dir.file("missing"), "*"), std::vector<std::string>{});
}

TEST(FileSystem, AbsolutePathResolvesDotsAsText) {
    TempDir dir;
    fs::create_directories(dir.path() / "exe" / "bin");
    CurrentFolderGuard guard;
    ASSERT_TRUE(SetCurrentFolder((dir.path() / "exe" / "bin").string()));
    const std::string base = CurrentFolder();
    // Cuts the last component: ".../exe/bin" becomes ".../exe", which is what a leading ".." must
    // lead to.
    const std::string parent = base.substr(0, base.rfind('/'));

    struct Case {
        std::string in, out;
    };
    // In the first case ".." cancels "b", while "." and the doubled and trailing slashes drop out,
    // leaving /a/c/d/e. None of these folders has to exist. ".." at the root stays at the root,
    // and an empty path means the current folder.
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
    // The length is given because the text holds a NUL byte, at which a plain literal would end.
    const std::string file = dir.write("f", std::string("a\0b", 3));
    // Starts with the opposite of the expected value, so a call that leaves the flag alone is
    // noticed.
    bool missing = true;
    EXPECT_EQ(ReadFileContents(file, &missing), std::string("a\0b", 3));
    EXPECT_FALSE(missing);
    EXPECT_EQ(ReadFileContents(dir.file("none"), &missing), std::nullopt);
    EXPECT_TRUE(missing);
    EXPECT_EQ(ReadFileContents(dir.str(), &missing), std::nullopt);  // a folder
    EXPECT_FALSE(missing);
    // Opening a FIFO for reading normally blocks until a writer comes, and none comes here: a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    EXPECT_EQ(ReadFileContents(dir.file("fifo"), &missing),
              std::nullopt);  // returns, does not wait
    EXPECT_FALSE(missing);
}

TEST(FileSystem, ExecutablePathNamesThisTestProgram) {
    const std::string exe = ExecutablePath();
    // Tied to the name of the test binary; renaming that means changing this line.
    EXPECT_EQ(exe.substr(exe.rfind('/') + 1), "test_platform");
    EXPECT_TRUE(FileExists(exe));
}

namespace {

std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    // The iterator gives entries in no fixed order and skips "." and "..", hence a set.
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename());
    return names;
}

}  // namespace

// The atomic replace needs a new file beside the target. When the folder
// refuses it but the target is writable, the target is written in place; a
// read-only target still fails and stays untouched.
TEST(FileSystem, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
    struct Case {
        const char* name;
        fs::perms filePerms;
        bool written;
    };
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    const fs::perms ro = fs::perms::owner_read | fs::perms::group_read;
    const Case cases[] = {{"writable file", rw, true}, {"read-only file", ro, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Longer than "new", so writing in place without truncating would leave a tail of the old
        // text.
        const std::string path = dir.write("sub/a.ini", "old content that is longer");
        fs::permissions(path, c.filePerms);
        // The inode number tells the two ways of saving apart: a file renamed over the target
        // brings its own, writing in place keeps it.
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        // Without write permission on the folder no entry can be created or renamed in it, though
        // its files can still be reached. Root is not bound by this, so the test needs an ordinary
        // user.
        fs::permissions(dir.file("sub"), fs::perms::owner_read | fs::perms::owner_exec);
        bool failed = false;
        try {
            ReplaceFileContents(path, "new");
        } catch (const WriteError& e) {
            failed = true;
            EXPECT_EQ(std::string(e.what()), path + " に書き込めません");
        }
        // Given back before the checks, since a failing ASSERT would return and leave a folder
        // whose entries cannot be deleted.
        fs::permissions(dir.file("sub"), fs::perms::owner_all);
        EXPECT_EQ(failed, !c.written);
        EXPECT_EQ(TempDir::read(path), c.written ? "new" : "old content that is longer");
        EXPECT_EQ(fs::status(path).permissions(), c.filePerms);
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "written in place";
        EXPECT_EQ(Names(dir.file("sub")), std::set<std::string>{"a.ini"});
    }
}

// A save that was killed leaves its temporary file behind; the next save of
// the same target removes those whose process no longer runs. Files of a
// running process, of another target and names not of our making stay.
TEST(FileSystem, ASaveRemovesTheTemporaryFilesOfKilledSaves) {
    TempDir dir;
    const std::string path = dir.write("a.ini", "old");
    // A process id that no longer runs: a child that has ended and been reaped.
    const pid_t child = ::fork();
    // _exit ends the child at once, without running the test program's exit handlers or flushing
    // its copied output buffers.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    // Until it is reaped, an ended child still occupies its process id and would look alive.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string running = std::to_string(::getppid());
    const std::string ours = std::to_string(::getpid());
    // Only the first two names have the full form for this target, with a dead process id and two
    // numbers. The others each miss on one point: a live process, a last part that is no number, a
    // missing part, another target, or no leading dot.
    for (const std::string& name : {".a.ini.tmp-" + dead + "-0-123", ".a.ini.tmp-" + dead + "-7-0",
                                    ".a.ini.tmp-" + running + "-0-1", ".a.ini.tmp-" + ours + "-3-1",
                                    ".a.ini.tmp-" + dead + "-0-x", ".a.ini.tmp-" + dead + "-0",
                                    ".b.ini.tmp-" + dead + "-0-1", "a.ini.tmp-" + dead + "-0-1"})
        dir.write(name, "stale");
    ReplaceFileContents(path, "new");
    EXPECT_EQ(TempDir::read(path), "new");
    EXPECT_EQ(Names(dir.str()),
              (std::set<std::string>{"a.ini", ".a.ini.tmp-" + running + "-0-1",
                                     ".a.ini.tmp-" + ours + "-3-1", ".a.ini.tmp-" + dead + "-0-x",
                                     ".a.ini.tmp-" + dead + "-0", ".b.ini.tmp-" + dead + "-0-1",
                                     "a.ini.tmp-" + dead + "-0-1"}));
}

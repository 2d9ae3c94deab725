// The file system on Windows: wide-character calls under UTF-8 texts.
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>

#include "support/TempDir.h"
#include "text/Errors.h"
#include "text/FilePath.h"

using namespace kobaru;
using kobaru::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// The current folder belongs to the whole process, so a test that changes it must put it back,
// even when a failed ASSERT returns early. Declare the guard after the TempDir: locals are
// destroyed in reverse order, so the process has left the folder before the TempDir goes, and
// Windows does not delete a folder that is some process's current one.
class CurrentFolderGuard {
public:
    CurrentFolderGuard() : saved_(fs::current_path()) {}
    ~CurrentFolderGuard() { fs::current_path(saved_); }

private:
    fs::path saved_;
};

}  // namespace

TEST(FileSystem, ExistenceTellsFilesFromFolders) {
    TempDir dir;
    const std::string file = dir.write("f.txt", "x");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FolderExists(file));
    EXPECT_TRUE(FolderExists(dir.str()));
    EXPECT_FALSE(FileExists(dir.str()));
    EXPECT_FALSE(FileExists(dir.file("none")));
    EXPECT_FALSE(FileExists(""));
    CurrentFolderGuard guard;
    ASSERT_TRUE(SetCurrentFolder(dir.str()));
    // The bare name resolves only because the current folder was changed just before.
    EXPECT_TRUE(FileExists("f.txt"));
    EXPECT_EQ(CurrentFolder(), dir.str());
    EXPECT_FALSE(SetCurrentFolder(dir.file("none")));
}

// Names outside the ANSI code page travel as UTF-8 through every call.
TEST(FileSystem, NamesBeyondTheAnsiCodePageWork) {
    TempDir dir;
    const std::string folder = TextOfFilePath(dir.path()) + "\\表示 ソース";
    ASSERT_TRUE(MakeFolder(folder));
    EXPECT_FALSE(MakeFolder(folder)) << "it exists already";
    const std::string file = folder + "\\名前.prj";
    // The file does not exist yet, so this call has to create it, not just replace it.
    ReplaceFileContents(file, "[Project]\r\n");
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(ReadFileContents(file), "[Project]\r\n");
    // The pattern's upper case must still match the lower-case extension, and the result holds
    // bare names without the folder.
    EXPECT_EQ(ListFiles(folder, "*.PRJ"), std::vector<std::string>{"名前.prj"});
    EXPECT_TRUE(fs::exists(FilePathOf(file)));
    CurrentFolderGuard guard;
    ASSERT_TRUE(SetCurrentFolder(folder));
    EXPECT_EQ(CurrentFolder(), folder);
    EXPECT_EQ(AbsolutePath("名前.prj"), file);
    EXPECT_TRUE(RemoveFile(file));
    EXPECT_FALSE(RemoveFile(file));
}

TEST(FileSystem, ListFilesMatchesOrdinaryFilesWithoutRegardToCaseSorted) {
    TempDir dir;
    for (const char* name : {"b.prj", "A1.PRJ", "c.prj.bak", ".hidden.prj", "notes.txt", "a.prj"})
        dir.write(name, "x");
    fs::create_directory(dir.file("folder.prj"));
    // "A1.PRJ" comes first because 'A' sorts before 'a' by character code; an order ignoring case
    // would put "a.prj" ahead, as '.' is below '1'. "c.prj.bak" fails because the pattern must
    // match to the end of the name, "folder.prj" is a folder, and the dot file is left out
    // although its text fits.
    EXPECT_EQ(ListFiles(dir.str(), "*.prj"),
              (std::vector<std::string>{"A1.PRJ", "a.prj", "b.prj"}));
    // "?" stands for exactly one character, so "A1.PRJ" drops out.
    EXPECT_EQ(ListFiles(dir.str(), "?.prj"), (std::vector<std::string>{"a.prj", "b.prj"}));
    EXPECT_EQ(ListFiles(dir.str(), "*s.t*"), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(ListFiles(dir.file("missing"), "*"), std::vector<std::string>{});
}

TEST(FileSystem, AbsolutePathResolvesDotsAsText) {
    TempDir dir;
    fs::create_directories(dir.path() / "exe" / "bin");
    CurrentFolderGuard guard;
    ASSERT_TRUE(SetCurrentFolder((dir.path() / "exe" / "bin").string()));
    // Read back instead of built from dir, so the expected texts start with the same spelling of
    // the folder that AbsolutePath works from.
    const std::string base = CurrentFolder();
    const std::string parent = base.substr(0, base.rfind('\\'));
    struct Case {
        std::string in, out;
    };
    // In the first case ".." takes "b" away and "." vanishes; at the drive root ".." has nothing
    // to remove. None of the named files is created, and empty text yields the current folder
    // itself.
    const Case cases[] = {
        {"C:\\a\\b\\..\\c\\.\\d\\e", "C:\\a\\c\\d\\e"},
        {"C:\\..", "C:\\"},
        {"..\\@PRJ00\\x.prj", parent + "\\@PRJ00\\x.prj"},
        {"name", base + "\\name"},
        {"", base},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(AbsolutePath(c.in), c.out);
    }
}

TEST(FileSystem, ReadFileContentsTellsMissingFromUnreadable) {
    TempDir dir;
    // The explicit length of 5 keeps the bytes after the NUL, where a plain literal would end at
    // "a".
    const std::string file = dir.write("f", std::string("a\0b\r\n", 5));
    // Starts as true so that the later check proves a successful read clears it.
    bool missing = true;
    EXPECT_EQ(ReadFileContents(file, &missing), std::string("a\0b\r\n", 5))
        << "bytes, no text mode";
    EXPECT_FALSE(missing);
    EXPECT_EQ(ReadFileContents(dir.file("none"), &missing), std::nullopt);
    EXPECT_TRUE(missing);
    // A missing parent folder counts as missing too, not as unreadable.
    EXPECT_EQ(ReadFileContents(dir.file("none\\deeper"), &missing), std::nullopt);
    EXPECT_TRUE(missing);
    EXPECT_EQ(ReadFileContents(dir.str(), &missing), std::nullopt);  // a folder
    EXPECT_FALSE(missing);
}

TEST(FileSystem, ExecutablePathNamesThisTestProgram) {
    const std::string exe = ExecutablePath();
    EXPECT_EQ(exe.substr(exe.rfind('\\') + 1), "test_platform.exe");
    EXPECT_TRUE(FileExists(exe));
}

// A save replaces the file in one step; a read-only file (or a folder) is
// refused with the write error and left as it was.
TEST(FileSystem, ReplaceFileContentsRefusesReadOnlyFiles) {
    TempDir dir;
    const std::string file = dir.write("settings.ini", "old");
    ReplaceFileContents(file, "new\r\n");
    EXPECT_EQ(TempDir::read(file), "new\r\n");
    ASSERT_TRUE(::SetFileAttributesW(fs::path(file).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_THROW(ReplaceFileContents(file, "changed"), WriteError);
    ::SetFileAttributesW(fs::path(file).c_str(), FILE_ATTRIBUTE_NORMAL);
    // The text of the first save, not "changed", must still be there.
    EXPECT_EQ(TempDir::read(file), "new\r\n");
    EXPECT_THROW(ReplaceFileContents(dir.str(), "x"), WriteError);
    EXPECT_THROW(ReplaceFileContents(dir.file("none\\f.ini"), "x"), WriteError);
    // Nothing but the file is left in the folder.
    std::size_t entries = 0;
    // A helper file left over from any of the saves, or a folder "none" made for the last one,
    // would raise the count above one.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST(FileSystem, ModifiedTimesOrderFilesAndFoldersHaveNone) {
    TempDir dir;
    const std::string older = dir.write("older", "x");
    const std::string newer = dir.write("newer", "x");
    // Two files written back to back can carry the same time, so one is set back 100 seconds to
    // make the order certain.
    const auto past = fs::last_write_time(older) - std::chrono::seconds(100);
    fs::last_write_time(older, past);
    const auto a = FileModifiedTime(older);
    const auto b = FileModifiedTime(newer);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(*a < *b);
    EXPECT_FALSE(*b < *a);
    EXPECT_EQ(FileModifiedTime(dir.str()), std::nullopt);
    EXPECT_EQ(FileModifiedTime(dir.file("none")), std::nullopt);
}

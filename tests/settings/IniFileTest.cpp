/*
 * Checks how an INI file gets from disk into memory and back. Opening reads the file, or starts
 * empty when there is none; the write calls change only the copy in memory, and Save puts it on
 * disk. The tests compare the file's bytes, its permissions and the folder's contents, since a
 * save must either succeed completely or leave everything as it was. Failures arrive as WriteError
 * with a text that begins with the path.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include "settings/IniFile.h"
#include "support/TempDir.h"
#include "text/Errors.h"

using namespace kobaru;
using kobaru::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Holds a key that the tests change and one that they leave alone, so a save that loses other
// lines is noticed.
const std::string kOld = "[A]\r\nkeep=me\r\nk=old\r\n";

// Names in a folder; empty when it does not exist.
std::set<std::string> Listing(const fs::path& folder) {
    // Uses the error_code forms so that a missing folder gives an empty set and no exception. The
    // loop tests ec before it compares the iterator, and so ends on an error as well.
    std::set<std::string> names;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        names.insert(it->path().filename().string());
    return names;
}

int CountEntries(const TempDir& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++n;
    return n;
}

// Expects a WriteError naming path, with the message text of the program.
void ExpectWriteError(IniFile& ini, const std::string& path) {
    // Any exception of another type passes through and fails the test. The text is compared in
    // full, because it is what the user gets to see.
    try {
        ini.Save();
        ADD_FAILURE() << "no WriteError for " << path;
    } catch (const WriteError& e) {
        EXPECT_EQ(std::string(e.what()), path + " に書き込めません");
    }
}

}  // namespace

TEST(IniFile, MissingFileReadsAsDefaultsAndSaveCreatesIt) {
    TempDir dir;
    const std::string path = dir.file("new.ini");
    // A missing file is no error on opening; the default is returned until the first save creates
    // the file. The last read uses a new IniFile, so its value comes from the disk.
    IniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("A", "k", 5), 5);
    ini.WriteInteger("A", "k", 6);
    ini.Save();
    EXPECT_EQ(TempDir::read(path), "[A]\r\nk=6\r\n");
    EXPECT_EQ(IniFile(path).ReadInteger("A", "k", 5), 6);
    EXPECT_EQ(CountEntries(dir), 1);  // no temporary file left behind
}

TEST(IniFile, SaveUpdatesInPlaceAndKeepsPermissions) {
    TempDir dir;
    const std::string path = dir.write("a.ini", kOld);
    // Permissions 0640 are set before the save and must be the same after it, even if the save
    // puts a new file in the old one's place.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    IniFile ini(path);
    ini.WriteString("a", "K", "new");
    ini.Save();
    EXPECT_EQ(TempDir::read(path), "[A]\r\nkeep=me\r\nK=new\r\n");
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(IniFile, SaveThroughALinkReplacesTheTargetAndKeepsTheLink) {
    TempDir dir;
    const std::string target = dir.write("real.ini", kOld);
    const std::string link = dir.file("link.ini");
    // Replacing the path itself would turn the link into a plain file and leave the target with
    // its old text. The two checks at the end rule out both.
    fs::create_symlink(target, link);
    IniFile ini(link);
    ini.WriteString("A", "k", "new");
    ini.Save();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempDir::read(target), "[A]\r\nkeep=me\r\nk=new\r\n");
}

// Each case makes saving impossible in its own way; the file, if any, keeps
// its old bytes and nothing else appears in the folder.
TEST(IniFile, FailedSaveRaisesWriteErrorAndLeavesTheFileUntouched) {
    struct Case {
        const char* name;
        std::function<std::string(const TempDir&)> prepare;  // returns the path to save
    };
    // The first case leaves the folder writable, so a save that swaps in a new file could succeed
    // there unless it minds the file's own permission. The others fail because of the folder, or
    // because the path is itself a folder.
    const Case cases[] = {
        {"read-only file",
         [](const TempDir& d) {
             const std::string p = d.write("ro.ini", kOld);
             fs::permissions(
                 p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return p;
         }},
        {"read-only folder and file",
         [](const TempDir& d) {
             // The file is written before the folder loses its write permission. The execute
             // permission stays, because without it the path inside the folder could not be
             // reached at all.
             const std::string p = d.write("sub/a.ini", kOld);
             fs::permissions(p, fs::perms::owner_read);
             fs::permissions(d.file("sub"), fs::perms::owner_read | fs::perms::owner_exec);
             return p;
         }},
        {"read-only folder, new file",
         [](const TempDir& d) {
             fs::create_directory(d.file("sub"));
             fs::permissions(d.file("sub"), fs::perms::owner_read | fs::perms::owner_exec);
             return d.file("sub/new.ini");
         }},
        {"missing folder", [](const TempDir& d) { return d.file("nowhere/a.ini"); }},
        {"a folder in place of the file",
         [](const TempDir& d) {
             fs::create_directory(d.file("dir.ini"));
             return d.file("dir.ini");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = c.prepare(dir);
        // False both for a missing path and for a folder in the file's place, so the old bytes are
        // compared only where there is a file.
        const bool existed = fs::is_regular_file(path);
        const std::set<std::string> before = Listing(fs::path(path).parent_path());
        IniFile ini(path);
        ini.WriteString("A", "k", "new");
        // Opening and writing the value must pass without an exception in every case; it is Save
        // that has to fail.
        ExpectWriteError(ini, path);
        if (existed) {
            EXPECT_EQ(TempDir::read(path), kOld);
        }
        // Shows that no temporary file stays behind. For the missing folder both listings are
        // empty, so creating the folder's file would show here as well.
        EXPECT_EQ(Listing(fs::path(path).parent_path()), before);
    }
}

TEST(IniFile, ValueWithLineBreakIsAWriteErrorAndNothingIsWritten) {
    TempDir dir;
    const std::string path = dir.write("a.ini", kOld);
    IniFile ini(path);
    ini.WriteString("A", "first", "written before");
    // The error comes from the write call, not from a save. The document below throws
    // std::invalid_argument for a line break, and IniFile turns that into a WriteError with the
    // path.
    try {
        ini.WriteString("A", "k", "x\n[Injected]");
        ADD_FAILURE() << "no WriteError";
    } catch (const WriteError& e) {
        EXPECT_EQ(std::string(e.what()), path + " に書き込めません");
    }
    // The first value was accepted, but only in memory; without a Save the file still holds its
    // old bytes.
    EXPECT_EQ(TempDir::read(path), kOld);
}

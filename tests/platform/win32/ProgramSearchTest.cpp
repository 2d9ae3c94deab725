#include "platform/ProgramSearch.h"

#include <gtest/gtest.h>

#include "platform/ProcessEnvironment.h"
#include "support/TempDir.h"

using namespace kobaru;
using kobaru::testing::TempDir;

namespace {

// PATH set for the test's lifetime.
class PathSetTo {
public:
    explicit PathSetTo(const std::string& value) : saved_(ProcessVariable("PATH").value_or("")) {
        SetProcessVariable("PATH", value);
    }
    ~PathSetTo() { SetProcessVariable("PATH", saved_); }

private:
    std::string saved_;
};

}  // namespace

// Windows marks no file executable: the first file of the name in a folder
// of PATH (";"-separated, quotes allowed) is the program; empty and relative
// entries, which would name the current folder, are skipped.
TEST(FindProgramOnPath, TheFirstFileOnPath) {
    TempDir a, b, c, here;
    const std::string inB = b.write("plain.exe", "x");
    const std::string first = a.write("both.exe", "x");
    b.write("both.exe", "x");
    c.write("quoted.exe", "x");
    std::filesystem::create_directories(a.path() / "folder.exe");
    here.write("here.exe", "x");
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(here.path());
    {
        PathSetTo path(";.;" + a.str() + ";relative;" + b.str() + ";\"" + c.str() + "\"");
        EXPECT_EQ(FindProgramOnPath("plain.exe"), inB);
        EXPECT_EQ(FindProgramOnPath("both.exe"), first);
        EXPECT_EQ(FindProgramOnPath("quoted.exe"), c.file("quoted.exe"));
        EXPECT_EQ(FindProgramOnPath("folder.exe"), "");
        EXPECT_EQ(FindProgramOnPath("missing.exe"), "");
        EXPECT_EQ(FindProgramOnPath("here.exe"), "");
        // A name with a folder part is no name to look up.
        EXPECT_EQ(FindProgramOnPath("x\\both.exe"), "");
        EXPECT_EQ(FindProgramOnPath("C:both.exe"), "");
        EXPECT_EQ(FindProgramOnPath(""), "");
    }
    std::filesystem::current_path(saved);
}

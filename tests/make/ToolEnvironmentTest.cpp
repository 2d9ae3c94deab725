#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "make/ToolEnvironment.h"
#include "platform/ProcessEnvironment.h"
#include "support/NativePath.h"
#include "support/TempDir.h"

using namespace kobaru;
using kobaru::testing::Native;
using kobaru::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Keeps the three variables of the test process as they were.
class ToolEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* n : kNames) saved_.push_back(ProcessVariable(n));
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kNames); ++i)
            SetProcessVariable(kNames[i], saved_[i].value_or(""));
    }
    static constexpr const char* kNames[] = {"SHC_LIB", "SHC_INC", "SHC_TMP"};
    std::vector<std::optional<std::string>> saved_;
};

}  // namespace

TEST(ToolEnvironmentValues, DerivedFromTheCompilerPath) {
    struct Case {
        const char* compiler;
        PathStyle style;
        ToolEnvironmentValues v;
    };
    const Case cases[] = {
        {"C:\\SH\\BIN\\SHC.exe",
         PathStyle::Windows,
         {"C:\\SH\\BIN", "C:\\SH\\include", "C:\\SH\\BIN\\TMP"}},
        {"C:\\SHC.exe", PathStyle::Windows, {"C:\\", "C:\\\\include", "C:\\\\TMP"}},
        {"C:\\BIN\\SHC.exe", PathStyle::Windows, {"C:\\BIN", "C:\\\\include", "C:\\BIN\\TMP"}},
        {"SHC.exe", PathStyle::Windows, {"", "\\include", "\\TMP"}},
        {"/opt/sh/bin/SHC.exe",
         PathStyle::Posix,
         {"/opt/sh/bin", "/opt/sh/include", "/opt/sh/bin/TMP"}},
        {"/SHC.exe", PathStyle::Posix, {"/", "//include", "//TMP"}},
        {"/bin/SHC.exe", PathStyle::Posix, {"/bin", "//include", "/bin/TMP"}},
        {"SHC.exe", PathStyle::Posix, {"", "/include", "/TMP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.compiler);
        const ToolEnvironmentValues v = ToolEnvironmentFor(c.compiler, c.style);
        EXPECT_EQ(v.SHC_LIB, c.v.SHC_LIB);
        EXPECT_EQ(v.SHC_INC, c.v.SHC_INC);
        EXPECT_EQ(v.SHC_TMP, c.v.SHC_TMP);
    }
}

TEST_F(ToolEnvironmentTest, SetsTheVariablesAndCreatesTmpOnce) {
    TempDir dir;
    fs::create_directories(dir.path() / "SH" / "BIN");
    SetProcessVariable("SHC_LIB", "inherited");
    const std::string bin = dir.file("SH/BIN");

    SetToolEnvironment(bin + Native("/SHC.exe"));
    EXPECT_EQ(ProcessVariable("SHC_LIB"), bin);
    EXPECT_EQ(ProcessVariable("SHC_INC"), dir.file("SH") + Native("/include"));
    EXPECT_EQ(ProcessVariable("SHC_TMP"), bin + Native("/TMP"));
    ASSERT_TRUE(fs::is_directory(bin + Native("/TMP")));

    // A second make finds the folder and leaves it (and its content) alone.
    dir.write("SH/BIN/TMP/keep", "x");
    SetToolEnvironment(bin + Native("/SHC.exe"));
    EXPECT_EQ(TempDir::read(bin + Native("/TMP/keep")), "x");
}

TEST_F(ToolEnvironmentTest, FolderCreationFailuresAreIgnored) {
    TempDir dir;
    // A file named TMP where the folder should be: nothing is created.
    dir.write("BIN/TMP", "file");
    SetToolEnvironment(dir.file("BIN/SHC.exe"));
    EXPECT_TRUE(fs::is_regular_file(dir.file("BIN/TMP")));
    EXPECT_EQ(ProcessVariable("SHC_TMP"), dir.file("BIN/TMP"));
    // A missing compiler folder: only one level would be created, so nothing is.
    SetToolEnvironment(dir.file("missing/BIN/SHC.exe"));
    EXPECT_FALSE(fs::exists(dir.file("missing")));
    EXPECT_EQ(ProcessVariable("SHC_LIB"), dir.file("missing/BIN"));
}

TEST_F(ToolEnvironmentTest, EmptyValueRemovesTheVariable) {
    SetProcessVariable("SHC_LIB", "before");
    EXPECT_TRUE(SetToolVariable("SHC_LIB", ""));
    EXPECT_EQ(ProcessVariable("SHC_LIB"), std::nullopt);
}

TEST_F(ToolEnvironmentTest, AssignmentsOver259CharactersAreRefused) {
    // "SHC_LIB=" is 8 characters: a value of 251 makes 259 and is set, 252
    // is refused and the old value stays.
    SetProcessVariable("SHC_LIB", "before");
    EXPECT_TRUE(SetToolVariable("SHC_LIB", std::string(251, 'v')));
    EXPECT_EQ(ProcessVariable("SHC_LIB"), std::string(251, 'v'));
    EXPECT_FALSE(SetToolVariable("SHC_LIB", std::string(252, 'w')));
    EXPECT_EQ(ProcessVariable("SHC_LIB"), std::string(251, 'v'));

    // Through SetToolEnvironment: a compiler folder of 249 characters fits
    // SHC_LIB (257) but not SHC_TMP (261), which keeps its previous value.
    TempDir dir;
    std::string folder = dir.str() + Native("/");
    folder += std::string(249 - folder.size(), 'f');
    ASSERT_EQ(folder.size(), 249u);
    SetProcessVariable("SHC_TMP", "previous");
    SetToolEnvironment(folder + Native("/SHC.exe"));
    EXPECT_EQ(ProcessVariable("SHC_LIB"), folder);
    EXPECT_EQ(ProcessVariable("SHC_TMP"), "previous");
}

/*
 * Checks which file FindProgramOnPath picks from a PATH built out of folders in a TempDir. Program
 * creates the candidates and PathVariable swaps PATH for the length of the test. The lookups run
 * with the TempDir as current folder, so a search that strayed there would find "here".
 */
#include "platform/ProgramSearch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "support/TempDir.h"

using namespace kobaru;
using kobaru::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// PATH as a test sets it, restored afterwards.
class PathVariable {
public:
    explicit PathVariable(const std::string& value) {
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("PATH")) saved_ = old;
        ::setenv("PATH", value.c_str(), 1);
    }
    ~PathVariable() {
        if (saved_)
            ::setenv("PATH", saved_->c_str(), 1);
        else
            ::unsetenv("PATH");
    }

private:
    // Empty when PATH was not set at all, which differs from set to an empty string.
    std::optional<std::string> saved_;
};

std::string Program(const TempDir& dir, const std::string& path, mode_t mode = 0755) {
    const std::string file = dir.write(path, "#!/bin/sh\n");
    ::chmod(file.c_str(), mode);
    return file;
}

}  // namespace

TEST(FindProgramOnPath, TheFirstExecutableFileOnPath) {
    TempDir dir;
    fs::create_directories(dir.file("a"));
    fs::create_directories(dir.file("b"));
    fs::create_directories(dir.file("b/folder-named-like-a-program"));
    Program(dir, "a/plain", 0644);  // not executable
    const std::string inB = Program(dir, "b/plain");
    const std::string first = Program(dir, "a/both");
    Program(dir, "b/both");
    Program(dir, "here");
    // Four entries in order: a relative name, an empty one, "a", and "b" with a trailing slash.
    const PathVariable path("relative::" + dir.file("a") + ":" + dir.file("b") + "/");
    const fs::path saved = fs::current_path();
    fs::current_path(dir.path());

    // a/plain comes first but may not be executed, so the search has to go on to "b".
    EXPECT_EQ(FindProgramOnPath("plain"), inB);
    EXPECT_EQ(FindProgramOnPath("both"), first);
    EXPECT_EQ(FindProgramOnPath("folder-named-like-a-program"), "");
    EXPECT_EQ(FindProgramOnPath("missing"), "");
    // Empty and relative entries would look in the current folder.
    EXPECT_EQ(FindProgramOnPath("here"), "");
    // A name with a folder is no name to search for.
    EXPECT_EQ(FindProgramOnPath("a/both"), "");
    EXPECT_EQ(FindProgramOnPath(""), "");
    fs::current_path(saved);
}

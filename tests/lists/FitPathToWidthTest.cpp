/*
 * Checks FitPathToWidth by squeezing a path into ever smaller widths and comparing the forms it
 * takes with a written-out list, and by asking for single widths at the edge of a form. The width
 * of a text comes from a function the caller passes, so the tests use made-up fonts. The table
 * cases run through FormsWhileNarrowing; the plain tests at the end call FitPathToWidth directly.
 */
#include "lists/FitPathToWidth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kobaru {
namespace {

// A fixed-pitch font: every character (not byte) is 7 pixels wide.
int FixedWidth(const std::string& text) {
    int chars = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a character counts once:
    // 主.c is five bytes but three characters, 21 pixels.
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    return chars * 7;
}

// Every distinct form the path takes while the pane narrows pixel by pixel.
std::vector<std::string> FormsWhileNarrowing(const std::string& path, PathStyle style) {
    std::vector<std::string> forms;
    // Ten pixels to spare make the whole path the first form. Ending at -1 also asks for widths of
    // zero and below, where the last form has to stay.
    for (int width = FixedWidth(path) + 10; width >= -1; --width) {
        std::string shown = FitPathToWidth(path, FixedWidth, width, style);
        // Only the form before is compared, so one that came back at a smaller width would be
        // listed twice and fail the test.
        if (forms.empty() || forms.back() != shown) forms.push_back(std::move(shown));
    }
    return forms;
}

struct Narrowing {
    const char* name;
    std::string path;
    PathStyle style;
    std::vector<std::string> forms;
};

class FitPathNarrowing : public ::testing::TestWithParam<Narrowing> {};

TEST_P(FitPathNarrowing, GoesThroughTheExpectedForms) {
    EXPECT_EQ(FormsWhileNarrowing(GetParam().path, GetParam().style), GetParam().forms);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FitPathNarrowing,
    ::testing::Values(
        Narrowing{"WindowsDrivePath",
                  R"(C:\Work\Proj\src\main.c)",
                  PathStyle::Windows,
                  {R"(C:\Work\Proj\src\main.c)", R"(C:\...\Proj\src\main.c)",
                   R"(C:\...\src\main.c)", R"(C:\...\main.c)", R"(...\main.c)", "main.c"}},
        Narrowing{"PosixPath",
                  "/home/u/src/main.c",
                  PathStyle::Posix,
                  {"/home/u/src/main.c", "/.../u/src/main.c", "/.../src/main.c", "/.../main.c",
                   ".../main.c", "main.c"}},
        Narrowing{"RelativeWindowsPath",
                  R"(Work\src\main.c)",
                  PathStyle::Windows,
                  {R"(Work\src\main.c)", R"(...\src\main.c)", R"(...\main.c)", "main.c"}},
        Narrowing{"DriveRelativeName", "C:main.c", PathStyle::Windows, {"C:main.c", "main.c"}},
        // A file right in a root: the root alone cannot be cut; it goes with
        // the drive instead of being cut endlessly.
        Narrowing{
            "FileInADriveRoot", R"(C:\main.c)", PathStyle::Windows, {R"(C:\main.c)", "main.c"}},
        Narrowing{
            "FileInARootWithoutDrive", R"(\main.c)", PathStyle::Windows, {R"(\main.c)", "main.c"}},
        Narrowing{"FileInThePosixRoot", "/main.c", PathStyle::Posix, {"/main.c", "main.c"}},
        Narrowing{"BareNameIsNeverShortened",
                  "a-rather-long-file-name.c",
                  PathStyle::Windows,
                  {"a-rather-long-file-name.c"}},
        Narrowing{"MultiByteFolders",
                  "/home/作業/ソース/主.c",
                  PathStyle::Posix,
                  {"/home/作業/ソース/主.c", "/.../作業/ソース/主.c", "/.../ソース/主.c",
                   "/.../主.c", ".../主.c", "主.c"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FitPathToWidth, AnswersTheFirstFormThatFits) {
    const std::string path = R"(C:\Work\Proj\src\main.c)";
    // 17 characters, so 119 pixels: a form exactly as wide as the pane fits, and at 118 the next
    // one, of 13 characters, is taken.
    const int exact = FixedWidth(R"(C:\...\src\main.c)");
    EXPECT_EQ(FitPathToWidth(path, FixedWidth, exact, PathStyle::Windows), R"(C:\...\src\main.c)");
    EXPECT_EQ(FitPathToWidth(path, FixedWidth, exact - 1, PathStyle::Windows), R"(C:\...\main.c)");
    EXPECT_EQ(FitPathToWidth(path, FixedWidth, 1000, PathStyle::Windows), path);
}

TEST(FitPathToWidth, MeasuresWithTheCallersFont) {
    // A font in which only the file name is wide: every folder is cut, and
    // the name still shows whole.
    const auto wideName = [](const std::string& text) {
        return text.find("main.c") != std::string::npos ? 100 + static_cast<int>(text.size()) : 0;
    };
    // The bare name measures 106, more than the 50 allowed, and is still the answer. The whole
    // path has 11 bytes, so 111 is just enough for it.
    EXPECT_EQ(FitPathToWidth("/a/b/main.c", wideName, 50, PathStyle::Posix), "main.c");
    EXPECT_EQ(FitPathToWidth("/a/b/main.c", wideName, 111, PathStyle::Posix), "/a/b/main.c");
}

}  // namespace
}  // namespace kobaru

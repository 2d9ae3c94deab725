/*
 * Pins down the rules that derive settings values: the ini path from the program's path, the main
 * window's placement, the list row height and the compiler found beside the ini file. Placement,
 * row height and detection run over tables of cases, with SCOPED_TRACE naming the failing one. The
 * detection test alone creates files, in temporary folders.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "settings/SettingsRules.h"
#include "support/NativePath.h"
#include "support/TempDir.h"

using namespace kobaru;
using kobaru::testing::Native;
using kobaru::testing::TempDir;
namespace fs = std::filesystem;

TEST(SettingsRules, SettingsPathChangesOrAppendsTheExtension) {
    EXPECT_EQ(SettingsPathFor(Native("/opt/kobaru/kobaru")), Native("/opt/kobaru/kobaru.ini"));
    EXPECT_EQ(SettingsPathFor(Native("/opt/kobaru/Kobaru.exe")), Native("/opt/kobaru/Kobaru.ini"));
    // The dot in a folder name is no extension, so ".ini" is appended here; in the next case just
    // the last extension, ".x", is swapped.
    EXPECT_EQ(SettingsPathFor(Native("/opt/v1.2/kobaru")), Native("/opt/v1.2/kobaru.ini"));
    EXPECT_EQ(SettingsPathFor(Native("/opt/k/kobaru.bin.x")), Native("/opt/k/kobaru.bin.ini"));
}

TEST(SettingsRules, PlacementCentresBeyondScreenLess70AndClampsNegatives) {
    struct Case {
        int left, top;
        int outLeft, outTop;
        bool centre;
    };
    // Screen 1024 x 768: the limits are 954 and 698.
    const Case cases[] = {
        {0, 0, 0, 0, false},    {954, 698, 954, 698, false}, {955, 0, 955, 0, true},
        {0, 699, 0, 699, true}, {-20, -5, 0, 0, false},      {INT_MIN, INT_MAX, 0, INT_MAX, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
        TAppSettings s;
        s.Left = c.left;
        s.Top = c.top;
        s.Width = 200;
        s.Height = 90;
        // Passing the limit on one axis is enough to centre: 954,698 stays put, 955,0 does not.
        // Left and Top still come back unreduced, with negatives raised to 0.
        const MainWindowPlacement p = PlaceMainWindow(s, 1024, 768);
        EXPECT_EQ(p.Left, c.outLeft);
        EXPECT_EQ(p.Top, c.outTop);
        EXPECT_EQ(p.Centre, c.centre);
        EXPECT_EQ(p.Width, 200);  // no minimum here
        EXPECT_EQ(p.Height, 90);
    }
}

TEST(SettingsRules, ListItemHeightIsRoundedCharacterHeightPlusTwo) {
    struct Case {
        int points, dpi, height;
    };
    // Height is |points| * dpi / 72 rounded half up, plus 2: 3 * 84 / 72 = 3.5 gives 4 + 2 = 6,
    // and -3 gives the same. Huge input saturates at INT_MAX.
    const Case cases[] = {
        {9, 96, 14},   // 12 px
        {10, 96, 15},  // 13.33 -> 13
        {8, 96, 13},   // 10.67 -> 11
        {9, 120, 17},  // 15
        {3, 84, 6},    // 3.5 -> 4
        {-3, 84, 6},  {-9, 96, 14}, {0, 96, 2}, {INT_MAX, INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + "pt@" + std::to_string(c.dpi));
        EXPECT_EQ(ListItemHeight(c.points, c.dpi), c.height);
    }
}

TEST(SettingsRules, CompilerBesideTheExecutableReplacesTheStoredPath) {
    TempDir withCompiler, withFolder, without;
    withCompiler.write("SHC.exe", "");
    // A folder of that name must not count as a compiler.
    fs::create_directory(withFolder.path() / "SHC.exe");
    struct Case {
        const TempDir* dir;
        bool found;
    };
    for (const auto& c :
         {Case{&withCompiler, true}, Case{&withFolder, false}, Case{&without, false}}) {
        SCOPED_TRACE(c.dir->str());
        const std::string settingsPath = c.dir->file("kobaru.ini");
        TAppSettings s;
        // Differs from the detected path, so the last check tells a replaced value from a kept
        // one.
        s.CompilerPath = "/elsewhere/SHC.exe";
        EXPECT_EQ(DetectCompiler(settingsPath, s), c.found);
        EXPECT_EQ(s.CompilerPath, c.found ? c.dir->file("SHC.exe") : "/elsewhere/SHC.exe");
    }
    EXPECT_EQ(CompilerBesideExecutable(Native("/opt/k/kobaru.ini")), Native("/opt/k/SHC.exe"));
    EXPECT_EQ(CompilerBesideExecutable(Native("/kobaru.ini")), Native("/SHC.exe"));
    // Without a folder the result is a bare name, not "/SHC.exe".
    EXPECT_EQ(CompilerBesideExecutable("kobaru.ini"), "SHC.exe");
}

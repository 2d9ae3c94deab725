/*
 * Checks how the program's settings and the last project's path are stored in one INI file and
 * read back. ReadSettingsFile gives a value for each setting whatever the file holds, taking the
 * default where a text is missing or unusable. WriteSettingsFile updates the file in place and
 * keeps lines it does not know. The original settings are written at each save, the added ones
 * only while they differ from their defaults, so many tests compare the exact bytes after a series
 * of saves.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/SettingsFile.h"
#include "support/TempDir.h"
#include "text/Errors.h"
#include "text/TextCodec.h"

using namespace kobaru;
using kobaru::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Compared field by field so that a failure names the field. A new setting needs a line here and a
// value in Changed(), or the round trip does not cover it.
void ExpectSameSettings(const TAppSettings& a, const TAppSettings& b) {
    EXPECT_EQ(a.Left, b.Left);
    EXPECT_EQ(a.Top, b.Top);
    EXPECT_EQ(a.Width, b.Width);
    EXPECT_EQ(a.Height, b.Height);
    EXPECT_EQ(a.SHeight, b.SHeight);
    EXPECT_EQ(a.SWidth, b.SWidth);
    EXPECT_EQ(a.BColor, b.BColor);
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Color, b.Color);
    EXPECT_EQ(a.Size, b.Size);
    EXPECT_EQ(a.Bold, b.Bold);
    EXPECT_EQ(a.Italic, b.Italic);
    EXPECT_EQ(a.Underline, b.Underline);
    EXPECT_EQ(a.StrikeOut, b.StrikeOut);
    EXPECT_EQ(a.SizeLB, b.SizeLB);
    EXPECT_EQ(a.CompilerPath, b.CompilerPath);
    EXPECT_EQ(a.EditorPath, b.EditorPath);
    EXPECT_EQ(a.EditorArg, b.EditorArg);
    EXPECT_EQ(a.HideFlag, b.HideFlag);
    EXPECT_EQ(a.MifesFlag, b.MifesFlag);
    EXPECT_EQ(a.ObjConv, b.ObjConv);
    EXPECT_EQ(a.DspCmdLine, b.DspCmdLine);
    EXPECT_EQ(a.DspFnamOnly, b.DspFnamOnly);
    EXPECT_EQ(a.MakeJobs, b.MakeJobs);
    EXPECT_EQ(a.MakeChangedOnly, b.MakeChangedOnly);
    EXPECT_EQ(a.SeverityColors, b.SeverityColors);
    EXPECT_EQ(a.RunTimeLimit, b.RunTimeLimit);
}

// Each field is given a value other than its default. One equal to the default would read back
// correctly even if it were never saved.
TAppSettings Changed() {
    TAppSettings s;
    s.Left = -20;
    s.Top = 31;
    s.Width = 200;
    s.Height = 701;
    s.SHeight = 55;
    s.SWidth = 140;
    s.BColor = 255;
    s.Name = "IPAGothic";
    s.Color = 0;
    s.Size = 12;
    s.Bold = true;
    s.Italic = true;
    s.Underline = true;
    s.StrikeOut = true;
    s.SizeLB = 11;
    s.CompilerPath = "/opt/sh/bin/SHC.exe";
    s.EditorPath = "/usr/bin/editor";
    s.EditorArg = "+%L %F";
    s.HideFlag = true;
    s.MifesFlag = true;
    s.ObjConv = false;
    s.DspCmdLine = true;
    s.DspFnamOnly = true;
    s.MakeJobs = 4;
    s.MakeChangedOnly = true;
    s.SeverityColors = false;
    s.RunTimeLimit = 30;
    return s;
}

}  // namespace

TEST(SettingsFile, MissingEmptyOrBinaryFileGivesTheDefaults) {
    TempDir dir;
    // A folder under the file's name must also read as defaults and not raise an error.
    fs::create_directory(dir.file("folder.ini"));
    const std::string paths[] = {
        dir.file("none.ini"),
        dir.write("empty.ini", ""),
        dir.write("binary.ini", std::string("\x00\xff\xfe[Font\x00]\nName\x01=\x02\n", 20)),
        dir.file("folder.ini"),
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        const SettingsFileValues v = ReadSettingsFile(path);
        ExpectSameSettings(v.Settings, TAppSettings{});
        EXPECT_EQ(v.ProjectFile, "");
    }
    // The table's defaults themselves.
    const TAppSettings d;
    // Written out as numbers, since the comparisons above hold the defaults against themselves and
    // would pass whatever they were.
    EXPECT_EQ(d.Width, 600);
    EXPECT_EQ(d.Height, 380);
    EXPECT_EQ(d.SHeight, 80);
    EXPECT_EQ(d.SWidth, 131);
    EXPECT_EQ(d.BColor, 16384);
    EXPECT_EQ(d.Name, "ＭＳ ゴシック");
    EXPECT_EQ(d.Color, 16777215);
    EXPECT_EQ(d.Size, 10);
    EXPECT_EQ(d.SizeLB, 9);
    EXPECT_EQ(d.EditorArg, "%F");
    EXPECT_TRUE(d.ObjConv);
    EXPECT_FALSE(d.Bold || d.Italic || d.Underline || d.StrikeOut || d.HideFlag || d.MifesFlag ||
                 d.DspCmdLine || d.DspFnamOnly || d.MakeChangedOnly);
    EXPECT_EQ(d.MakeJobs, 1);
    EXPECT_EQ(d.RunTimeLimit, 0);
}

TEST(SettingsFile, ValuesReadByTheEncodingRules) {
    TempDir dir;
    const std::string path =
        dir.write("k.ini",
                  "[position]\nleft=-20\nTop=$10\nWidth=wide\n"
                  "[FONT]\nBColor=0xFF\nName=  \"IPAGothic\"  \nSize=99999999999\n"
                  "Bold=7\nSizeLB=0x\n"
                  "[Setting]\nObjConv=abc\nDspCmdLine=2\nHideFlag=0\nEditorArg=\n"
                  "ProjectFile=/p/q.prj\n");
    // Unusable numbers fall back one by one: "wide" gives 600, 99999999999 does not fit an int and
    // gives 10, and "0x" gives 9. Usable ones follow the integer rules, so $10 is 16 and Bold=7 is
    // true. ObjConv=abc is true because that is its default.
    const SettingsFileValues v = ReadSettingsFile(path);
    EXPECT_EQ(v.Settings.Left, -20);
    EXPECT_EQ(v.Settings.Top, 16);
    EXPECT_EQ(v.Settings.Width, 600);
    EXPECT_EQ(v.Settings.BColor, 255);
    EXPECT_EQ(v.Settings.Name, "IPAGothic");
    EXPECT_EQ(v.Settings.Size, 10);
    EXPECT_TRUE(v.Settings.Bold);
    EXPECT_EQ(v.Settings.SizeLB, 9);
    EXPECT_TRUE(v.Settings.ObjConv);
    EXPECT_TRUE(v.Settings.DspCmdLine);
    EXPECT_FALSE(v.Settings.HideFlag);
    // A key that is present with nothing after the "=" counts as an empty text; the default %F is
    // used only when the key is missing.
    EXPECT_EQ(v.Settings.EditorArg, "");
    EXPECT_EQ(v.ProjectFile, "/p/q.prj");

    // ObjConv is true by default, so a false here can only come from the file.
    EXPECT_FALSE(ReadSettingsFile(dir.write("off.ini", "[Setting]\nObjConv=0\n")).Settings.ObjConv);
}

TEST(SettingsFile, NewFileHoldsThreeSectionsInSaveOrder) {
    TempDir dir;
    const std::string path = dir.file("kobaru.ini");
    // Default settings give a file without the added ones: neither the make's job count nor the
    // time limit appears in the text below.
    WriteSettingsFile(path, TAppSettings{}, "/p/q.prj");
    // In the system's code page: UTF-8 here, the ANSI code page on Windows.
    EXPECT_EQ(TempDir::read(path),
              EncodeText("[Position]\r\nTop=0\r\nLeft=0\r\nWidth=600\r\nHeight=380\r\nSHeight="
                         "80\r\nSWidth=131\r\n"
                         "[Font]\r\nBColor=16384\r\nName=ＭＳ "
                         "ゴシック\r\nColor=16777215\r\nSize=10\r\nBold=0\r\n"
                         "Italic=0\r\nUnderline=0\r\nStrikeOut=0\r\nSizeLB=9\r\n"
                         "[Setting]\r\nCompilerPath=\r\nEditorPath=\r\nEditorArg=%F\r\nObjConv="
                         "1\r\nDspCmdLine=0\r\n"
                         "HideFlag=0\r\nMifesFlag=0\r\nDspFnamOnly=0\r\nProjectFile=/p/q.prj\r\n",
                         kSystemCodePage));
}

TEST(SettingsFile, EveryValueSurvivesASaveAndOtherLinesStay) {
    TempDir dir;
    const std::string path =
        dir.write("kobaru.ini", "; my notes\n[Font]\nBColor=0xFF\nExtra=kept\n[Mine]\nx=1\n");
    // What is read is written back unchanged, so every difference in the file comes from the save
    // itself. BColor=0xFF turns into 255 on the same line, as numbers are written in decimal.
    const TAppSettings read = ReadSettingsFile(path).Settings;
    EXPECT_EQ(read.BColor, 255);
    WriteSettingsFile(path, read, "");
    const std::string text = TempDir::read(path);
    // Name was missing from [Font] and goes after the section's last line, behind the unknown key
    // Extra, which keeps its place and its LF.
    const std::string head = EncodeText(
        "; my notes\n[Font]\nBColor=255\r\nExtra=kept\nName=ＭＳ ゴシック\r\n", kSystemCodePage);
    EXPECT_EQ(text.substr(0, head.size()), head);
    // Missing sections follow the existing ones, in the order of the save.
    EXPECT_NE(text.find("[Mine]\nx=1\n[Position]\r\nTop=0\r\n"), std::string::npos);
    EXPECT_LT(text.find("[Position]"), text.find("[Setting]"));

    // The second save goes over a file that has all sections by now, so each value has to be
    // replaced where it stands. The read that follows must then find the new ones.
    WriteSettingsFile(path, Changed(), "/p/last.prj");
    const SettingsFileValues back = ReadSettingsFile(path);
    ExpectSameSettings(back.Settings, Changed());
    EXPECT_EQ(back.ProjectFile, "/p/last.prj");
}

TEST(SettingsFile, AddedSettingsAppearOnlyWhileTheyDifferFromTheirDefaults) {
    TempDir dir;
    const std::string path = dir.file("kobaru.ini");
    WriteSettingsFile(path, TAppSettings{}, "/p/q.prj");
    // Serves as the base for all that follows. [Setting] is the last section, so an added key ends
    // up at the end of the file and each expected text is this layout plus the new lines.
    const std::string seedLayout = TempDir::read(path);
    // Looking for "Make" covers both MakeJobs and MakeChangedOnly.
    EXPECT_EQ(seedLayout.find("Make"), std::string::npos);
    EXPECT_EQ(seedLayout.find("RunTimeLimit"), std::string::npos);

    TAppSettings s;
    s.MakeJobs = 2;
    WriteSettingsFile(path, s, "/p/q.prj");
    EXPECT_EQ(TempDir::read(path), seedLayout + "MakeJobs=2\r\n");
    s.MakeChangedOnly = true;
    WriteSettingsFile(path, s, "/p/q.prj");
    EXPECT_EQ(TempDir::read(path), seedLayout + "MakeJobs=2\r\nMakeChangedOnly=1\r\n");
    // True is the default here, so it is the value 0 that has to be written.
    s.SeverityColors = false;
    WriteSettingsFile(path, s, "/p/q.prj");
    EXPECT_EQ(TempDir::read(path),
              seedLayout + "MakeJobs=2\r\nMakeChangedOnly=1\r\nSeverityColors=0\r\n");
    s.RunTimeLimit = 10;
    WriteSettingsFile(path, s, "/p/q.prj");
    EXPECT_EQ(TempDir::read(path), seedLayout +
                                       "MakeJobs=2\r\nMakeChangedOnly=1\r\nSeverityColors=0\r\n"
                                       "RunTimeLimit=10\r\n");
    const TAppSettings back = ReadSettingsFile(path).Settings;
    EXPECT_EQ(back.MakeJobs, 2);
    EXPECT_TRUE(back.MakeChangedOnly);
    EXPECT_FALSE(back.SeverityColors);
    EXPECT_EQ(back.RunTimeLimit, 10);
    // Only the limit back at none: its key goes, the others stay.
    s.RunTimeLimit = 0;
    // Leaving the key out of a new save is not enough: the line from the previous save is still in
    // the file and has to be removed.
    WriteSettingsFile(path, s, "/p/q.prj");
    EXPECT_EQ(TempDir::read(path),
              seedLayout + "MakeJobs=2\r\nMakeChangedOnly=1\r\nSeverityColors=0\r\n");
    EXPECT_TRUE(TAppSettings{}.SeverityColors);

    // Back at the defaults, the file is the seed's layout again.
    WriteSettingsFile(path, TAppSettings{}, "/p/q.prj");
    EXPECT_EQ(TempDir::read(path), seedLayout);

    // Values a hand may have written read by the usual rules.
    const TAppSettings odd =
        ReadSettingsFile(dir.write("odd.ini", "[Setting]\nMakeJobs=0x3\nMakeChangedOnly=yes\n"))
            .Settings;
    // 0x3 is read as 3, while "yes" is no integer, so the flag keeps its default, false.
    EXPECT_EQ(odd.MakeJobs, 3);
    EXPECT_FALSE(odd.MakeChangedOnly);

    // A time limit from a hand-edited file: within 0 (none) to a day, a
    // negative one is none, a longer one a day; text that is no number, or
    // one beyond an int, is the default.
    const struct {
        const char* text;
        int limit;
    } limits[] = {
        {"0", 0},
        {"1", 1},
        {"86400", kMaxRunTimeLimit},
        {"86401", 86400},
        {"2147483647", 86400},
        {"-1", 0},
        {"-2147483648", 0},
        {"0x10", 16},
        {"99999999999", 0},
        {"ten", 0},
        {"", 0},
    };
    for (const auto& l : limits) {
        SCOPED_TRACE(l.text);
        // The same file is overwritten in each pass, so only the text of the current case is in
        // it.
        const std::string limitFile =
            dir.write("limit.ini", std::string("[Setting]\nRunTimeLimit=") + l.text + "\n");
        EXPECT_EQ(ReadSettingsFile(limitFile).Settings.RunTimeLimit, l.limit);
    }
    // Fixes the constant to its number, since the table uses both the name and the plain 86400.
    EXPECT_EQ(kMaxRunTimeLimit, 86400);
}

TEST(SettingsFile, ReadOnlyFileRaisesWriteErrorAndStaysUntouched) {
    TempDir dir;
    const std::string path = dir.write("kobaru.ini", "[Position]\nTop=5\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    try {
        // The settings differ from the file in every field, so a save that got through even in
        // part would change the bytes compared below. The file stays readable for that comparison.
        WriteSettingsFile(path, Changed(), "");
        ADD_FAILURE() << "no WriteError";
    } catch (const WriteError& e) {
        EXPECT_EQ(std::string(e.what()), path + " に書き込めません");
    }
    EXPECT_EQ(TempDir::read(path), "[Position]\nTop=5\n");
}

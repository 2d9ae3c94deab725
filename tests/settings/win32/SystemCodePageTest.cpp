// The settings file in the system's ANSI code page, as on a Japanese Windows
// (the Windows test run sets a Japanese locale: code page 932).
#include <gtest/gtest.h>

#include <windows.h>

#include "settings/SettingsFile.h"
#include "support/TempDir.h"

using namespace kobaru;
using kobaru::testing::TempDir;

TEST(SystemCodePage, SettingsAreWrittenAndReadInTheAnsiCodePage) {
    ASSERT_EQ(::GetACP(), 932u) << "the tests run as on a Japanese Windows";
    TempDir dir;
    const std::string path = dir.file("kobaru.ini");
    TAppSettings settings;
    settings.EditorPath = "C:\\エディタ\\秀丸.exe";
    WriteSettingsFile(path, settings, "C:\\表示\\ソース.prj");

    const std::string bytes = TempDir::read(path);
    // "ＭＳ ゴシック" and the project path in Shift_JIS; "表" and "ソ" end in
    // the byte of "\".
    EXPECT_NE(bytes.find("Name=\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e\r\n"),
              std::string::npos);
    EXPECT_NE(bytes.find("ProjectFile=C:\\\x95\x5c\x8e\xa6\\\x83\x5c\x81\x5b\x83\x58.prj\r\n"),
              std::string::npos);

    const SettingsFileValues back = ReadSettingsFile(path);
    EXPECT_EQ(back.Settings.Name, "ＭＳ ゴシック");
    EXPECT_EQ(back.Settings.EditorPath, "C:\\エディタ\\秀丸.exe");
    EXPECT_EQ(back.ProjectFile, "C:\\表示\\ソース.prj");
}

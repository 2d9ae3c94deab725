#include <gtest/gtest.h>

#include "settings/IniFile.h"
#include "support/TempDir.h"
#include "text/TextCodec.h"

using namespace kobaru;
using kobaru::testing::TempDir;

namespace {

// "[ゾーン]" / "名前=ＭＳ ゴシック" / "パス=C:\表示\ソース.c" in CP932. The
// second byte of "ゾ" is 0x5D (the code of "]"), of "表" and "ソ" 0x5C (the
// code of "\"), so a byte-wise reader would cut the section name and the path.
const std::string kCp932 =
    "\x5b\x83\x5d\x81\x5b\x83\x93\x5d\x0d\x0a"
    "\x96\xbc\x91\x4f\x3d\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e\x0d\x0a"
    "\x83\x70\x83\x58\x3d\x43\x3a\x5c\x95\x5c\x8e\xa6\x5c\x83\x5c\x81\x5b\x83\x58\x2e\x63\x0d\x0a";

}  // namespace

TEST(ShiftJis, FileReadsRight) {
    TempDir dir;
    const IniFile ini(dir.write("sjis.ini", kCp932), CodePage::ShiftJis);
    EXPECT_EQ(ini.ReadString("ゾーン", "名前", ""), "ＭＳ ゴシック");
    EXPECT_EQ(ini.ReadString("ゾーン", "パス", ""), "C:\\表示\\ソース.c");
}

TEST(ShiftJis, UpdateKeepsOtherLinesAndEncodesTheNewOne) {
    TempDir dir;
    const std::string path = dir.write("sjis.ini", kCp932);
    IniFile ini(path, CodePage::ShiftJis);
    ini.WriteString("ゾーン", "名前", "表");
    ini.Save();
    const std::string expected =
        "\x5b\x83\x5d\x81\x5b\x83\x93\x5d\x0d\x0a"
        "\x96\xbc\x91\x4f\x3d\x95\x5c\x0d\x0a"
        "\x83\x70\x83\x58\x3d\x43\x3a\x5c\x95\x5c\x8e\xa6\x5c\x83\x5c\x81\x5b\x83\x58\x2e\x63\x0d"
        "\x0a";
    EXPECT_EQ(TempDir::read(path), expected);
}

TEST(ShiftJis, InvalidBytesAndUnmappableCharactersAreReplaced) {
    // 0x81 followed by a byte that cannot end a double-byte character.
    EXPECT_EQ(DecodeText("a\x81\x0a"
                         "b",
                         CodePage::ShiftJis),
              "a\xEF\xBF\xBD\nb");
    // A lone lead byte at the very end.
    EXPECT_EQ(DecodeText("a\x83", CodePage::ShiftJis), "a\xEF\xBF\xBD");
    EXPECT_EQ(EncodeText("x😀y", CodePage::ShiftJis), "x?y");
    EXPECT_EQ(DecodeText("\xff\xfe", CodePage::Utf8), "\xff\xfe");
}

#include "text/PreviewText.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "text/Errors.h"

namespace kobaru {
namespace {

const std::string kFFFD = "\xEF\xBF\xBD";

TEST(PreviewTextTest, KeepsTextAndReplacesWhatIsNotText) {
    struct Case {
        std::string bytes;
        bool cut;
        std::string text;
    };
    const Case cases[] = {
        {"-input=main.obj\n-output=main.abs\n", false, "-input=main.obj\n-output=main.abs\n"},
        {"ライブラリ\tlib", false, "ライブラリ\tlib"},
        {std::string("a\0b", 3), false, "a" + kFFFD + "b"},
        {"a\xFF"
         "b",
         false, "a" + kFFFD + "b"},
        {"\xC0\x80", false, kFFFD + kFFFD},                          // overlong NUL
        {"\xED\xA0\x80", false, kFFFD + kFFFD + kFFFD},              // a surrogate
        {"\xF4\x90\x80\x80", false, kFFFD + kFFFD + kFFFD + kFFFD},  // above U+10FFFF
        {"\x80x", false, kFFFD + "x"},                               // stray continuation byte
        {"l1\r\nl2\rl3\n", false, "l1\nl2\nl3\n"},
        // A character cut by the end of a longer file is dropped, an
        // unfinished one at the real end of a file is shown replaced.
        {"ab\xE3\x81", true, "ab"},
        {"ab\xE3\x81", false, "ab" + kFFFD + kFFFD},
        {"ab\xE3\x81x", true, "ab" + kFFFD + kFFFD + "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(MakePreviewText(c.bytes, c.cut), c.text) << c.bytes;
}

TEST(PreviewTextTest, ReadsOnlyTheStartOfALargeBinaryFile) {
    testing::TempDir dir;
    std::string bytes;
    for (std::size_t i = 0; i < 3 * 1024 * 1024; ++i) bytes += static_cast<char>((i * 131) % 256);
    const auto path = dir.write("big.sub", bytes);
    const auto text = LoadPreviewText(path);
    // Every byte read shows as itself (ASCII) or as one replacement of three
    // bytes; nothing beyond the limit is read.
    EXPECT_GE(text.size(), kPreviewByteLimit);
    EXPECT_LE(text.size(), 3 * kPreviewByteLimit);
    EXPECT_EQ(text, MakePreviewText(std::string_view(bytes).substr(0, kPreviewByteLimit), true));
    EXPECT_EQ(text.find('\0'), std::string::npos);
}

TEST(PreviewTextTest, CutsAtACharacterBoundaryAtTheLimit) {
    testing::TempDir dir;
    // "あ" (three bytes) straddles the limit: it is dropped, not replaced.
    std::string bytes(kPreviewByteLimit - 1, 'x');
    bytes += "あいう";
    const auto text = LoadPreviewText(dir.write("edge.sub", bytes));
    EXPECT_EQ(text, std::string(kPreviewByteLimit - 1, 'x'));

    // A file of exactly the limit is read whole.
    std::string exact(kPreviewByteLimit - 3, 'y');
    exact += "あ";
    EXPECT_EQ(LoadPreviewText(dir.write("exact.sub", exact)), exact);
}

}  // namespace
}  // namespace kobaru

#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace kobaru {
namespace {

struct SequenceCase {
    std::string bytes;
    int length;
};

TEST(Utf8, SequenceLengthJudgesEveryKindOfLeadAndFollower) {
    const SequenceCase cases[] = {
        {"A", 1},
        {"\xC3\xA9", 2},          // é
        {"\xE3\x81\x82", 3},      // あ
        {"\xF0\x9F\x98\x80", 4},  // U+1F600
        {"\x80", 0},              // a lone continuation byte
        {"\xC0\xAF", 0},          // over-long "/"
        {"\xE0\x80\xAF", 0},      // over-long, three bytes
        {"\xED\xA0\x80", 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0},  // past U+10FFFF
        {"\xF5\x80\x80\x80", 0},  // no such lead
        {"\xE3\x41\x82", 0},      // a follower that is not one
        {"\xE3\x81", -1},         // good so far, cut off
        {"\xF0\x9F\x98", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8SequenceLength(c.bytes, 0), c.length) << c.bytes;
    EXPECT_EQ(Utf8SequenceLength("x\xE3\x81\x82", 1), 3);
}

TEST(Utf8, CuttersNeverSplitACharacter) {
    const std::string text =
        "a\xE3\x81\x82"
        "b";  // a, あ, b: 5 bytes, 3 characters
    EXPECT_EQ(Utf8CutToChars(text, 0), "");
    EXPECT_EQ(Utf8CutToChars(text, 2), "a\xE3\x81\x82");
    EXPECT_EQ(Utf8CutToChars(text, 3), text);
    EXPECT_EQ(Utf8CutToChars(text, 9), text);
    EXPECT_EQ(Utf8CutToBytes(text, 1), "a");
    EXPECT_EQ(Utf8CutToBytes(text, 2), "a");
    EXPECT_EQ(Utf8CutToBytes(text, 3), "a");
    EXPECT_EQ(Utf8CutToBytes(text, 4), "a\xE3\x81\x82");
    EXPECT_EQ(Utf8CutToBytes(text, 5), text);
}

TEST(Utf8, AppendWritesCodePointsAndReplacesTheImpossible) {
    std::string out;
    for (char32_t cp :
         {U'A', U'\u00E9', U'\u3042', U'\U0001F600', char32_t(0xD800), char32_t(0x110000)})
        AppendUtf8(out, cp);
    EXPECT_EQ(out, "A\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80" + std::string(kUtf8Replacement) +
                       std::string(kUtf8Replacement));
}

}  // namespace
}  // namespace kobaru

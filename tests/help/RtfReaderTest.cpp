/*
 * Feeds RTF source, from regular to broken, to ReadRtf and compares the paragraphs and runs it
 * builds, or just their plain text where formatting does not matter. Three tables share one
 * parameterised test: character decoding, groups that are not shown, and malformed input. Expected
 * text is UTF-8, and bytes that cannot be decoded appear as U+FFFD, written here as EF BF BD.
 */
#include "help/RtfReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kobaru {
namespace {

// Sizes are in half points, so 20 stands for 10 points. Styles and colour stay at their defaults
// for the caller to set.
RtfCharFormat Format(std::string face, int halfPoints) {
    RtfCharFormat f;
    f.face = std::move(face);
    f.halfPoints = halfPoints;
    return f;
}

TEST(ReadRtf, FontsSizesStylesAndColoursMakeRuns) {
    // A font name in Shift_JIS bytes, as Japanese writers store it.
    const std::string rtf =
        R"({\rtf1\ansi\ansicpg932\deff0)"
        R"({\fonttbl{\f0\fmodern Courier New;}{\f1\fnil\fcharset128 \'82\'6c\'82\'72 \'83\'53\'83\'56\'83\'62\'83\'4e;}})"
        R"({\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
        "\\f0\\fs20 plain {\\b bold} {\\i\\ul it}\\par\n"
        R"(\f1\fs28\cf1\strike x\strike0\cf2 y\plain z\par})";
    // The blank that ends a control word belongs to it and is not text, while the one after
    // "plain" is. The real line feed after \par is not text either.
    const RtfDocument doc = ReadRtf(rtf);

    RtfCharFormat plain = Format("Courier New", 20);
    RtfCharFormat bold = plain;
    bold.bold = true;
    RtfCharFormat italicUnderline = plain;
    italicUnderline.italic = italicUnderline.underline = true;
    RtfCharFormat redStrike = Format("ＭＳ ゴシック", 28);
    redStrike.strikeout = true;
    // The colour table opens with a semicolon, which makes entry 0 an empty one; \cf1 therefore
    // means red and \cf2 blue.
    redStrike.color = RtfColor{255, 0, 0};
    RtfCharFormat blue = Format("ＭＳ ゴシック", 28);
    blue.color = RtfColor{0, 0, 255};
    // \plain drops the size, the colour and the second font at once: it returns to font 0, named
    // by \deff0, and to 24 half points.
    const RtfCharFormat reset = Format("Courier New", 24);

    // The last \par ends the second paragraph and opens a third, which stays empty but is still
    // part of the result.
    const std::vector<RtfParagraph> expected = {
        {{{"plain ", plain}, {"bold", bold}, {" ", plain}, {"it", italicUnderline}}},
        {{{"x", redStrike}, {"y", blue}, {"z", reset}}},
        {}};
    EXPECT_EQ(doc.paragraphs, expected);
}

TEST(ReadRtf, WithoutFontOrColourTableTheViewersOwnAreUsed) {
    const RtfDocument doc = ReadRtf(R"({\rtf1 a\cf3 b\f7 c})");
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    // Neither \cf3 nor \f7 has a table entry, so the format does not change and the three letters
    // join into one run.
    ASSERT_EQ(doc.paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(doc.paragraphs[0].runs[0], (RtfRun{"abc", RtfCharFormat{}}));
}

TEST(ReadRtf, OnAndOffSwitches) {
    const RtfDocument doc =
        ReadRtf(R"({\rtf1\b\i\ul\strike a\b0\i0\ulnone\strike0 b\uldb c\ul0 d})");
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    const auto& runs = doc.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(runs[0].format.bold && runs[0].format.italic && runs[0].format.underline &&
                runs[0].format.strikeout);
    // Equality with a default format shows that all four switches are off again, whichever form
    // turned them off.
    EXPECT_EQ(runs[1].format, RtfCharFormat{});
    EXPECT_TRUE(runs[2].format.underline);
    EXPECT_EQ(runs[3].format, RtfCharFormat{});
}

// One row: RTF source and the plain text expected from it, with a line feed between paragraphs.
// The name becomes part of the test name and must be unique within its table.
struct TextCase {
    const char* name;
    std::string rtf;
    std::string text;
};

class RtfText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfText, ReadsTheExpectedText) {
    EXPECT_EQ(ReadRtf(GetParam().rtf).PlainText(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, RtfText,
    ::testing::Values(
        TextCase{"ShiftJisHexPair", R"({\rtf1\ansi\ansicpg932 \'82\'a0})", "あ"},
        TextCase{"ShiftJisTrailByteAsLetter", R"({\rtf1\ansi\ansicpg932 \'83e})", "テ"},
        TextCase{"ShiftJisInvalidTrailByte", R"({\rtf1\ansi\ansicpg932 \'82 x})", "\xEF\xBF\xBD x"},
        TextCase{"Windows1252ByDefault", R"({\rtf1\ansi caf\'e9})", "café"},
        TextCase{"FontCharsetOverridesDocumentCodePage",
                 R"({\rtf1\ansi\ansicpg932{\fonttbl{\f0\fcharset0 Arial;}{\f1\fcharset128 M;}})"
                 R"(\f0 \'e9\f1 \'82\'a0})",
                 "éあ"},
        TextCase{"Utf8CodePage", R"({\rtf1\ansicpg65001 \'e3\'81\'82})", "あ"},
        // Only well-formed UTF-8 passes: no code points past U+10FFFF, no
        // over-long forms, no surrogates, no cut-off characters.
        TextCase{"Utf8CodePageRejectsIllFormedBytes",
                 R"({\rtf1\ansicpg65001 \'f5\'a3\'89\'96|\'c0\'af|\'ed\'a0\'80|\'e3\'81})",
                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD\xEF\xBF\xBD|"
                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD\xEF\xBF\xBD"},
        TextCase{"UnknownCodePageReadsAs1252", R"({\rtf1\ansi\ansicpg77777 \'e9})", "é"},
        TextCase{"UnicodeWithFallbackSkipped", R"({\rtf1 \u12354?x})", "あx"},
        TextCase{"FallbackOfTwoHexBytes", R"({\rtf1\uc2 \u12354\'82\'a0x})", "あx"},
        TextCase{"NoFallback", R"({\rtf1\uc0 \u12354 x})", "あx"},
        TextCase{"SkipCountIsScopedToTheGroup", R"({\rtf1 {\uc0 a}\u12354?b})", "aあb"},
        TextCase{"BraceEndsTheSkip", R"({\rtf1\uc3 {\u12354}x})", "あx"},
        TextCase{"NegativeSurrogatePair", R"({\rtf1 \u-10179?\u-8704?})", "😀"},
        TextCase{"LoneHighSurrogate", R"({\rtf1 \u-10179?a})",
                 "\xEF\xBF\xBD"
                 "a"},
        TextCase{"LoneLowSurrogate", R"({\rtf1 \u-8704?a})",
                 "\xEF\xBF\xBD"
                 "a"},
        TextCase{"EscapesAndSpecials", R"({\rtf1 \{a\}\\\tab\~\emdash\lquote q\rquote})",
                 "{a}\\\t\xC2\xA0—‘q’"},
        TextCase{"FileLineBreaksAreNotText", "{\\rtf1 a\r\nb\n}", "ab"},
        TextCase{"EscapedLineBreakIsAParagraph", "{\\rtf1 a\\\nb}", "a\nb"},
        TextCase{"ParagraphsAndLines", R"({\rtf1 a\par b\line c\page d})", "a\nb\nc\nd"},
        TextCase{"HiddenTextIsNotShown", R"({\rtf1 a{\v hidden\par}b})", "ab"}),
    [](const auto& test) { return std::string(test.param.name); });

// Nothing inside a skipped group may leak out. In the \bin4 row the four bytes {{{} are data, so
// their braces open no groups and the next closing brace ends the picture. In the font table row,
// taking over the charset or code page from the skipped group would turn the two bytes into
// Western letters.
INSTANTIATE_TEST_SUITE_P(
    Destinations, RtfText,
    ::testing::Values(
        TextCase{"IgnorableDestinationsAreSkipped",
                 R"({\rtf1{\*\generator Writer 1.0;}{\*\unknownthing x{\nested y}}a})", "a"},
        TextCase{"InfoAndStyleSheetAreSkipped",
                 R"({\rtf1{\stylesheet{\s0 Normal;}}{\info{\title T}{\author A}}a})", "a"},
        TextCase{"FieldShowsItsResult",
                 R"({\rtf1 see {\field{\*\fldinst HYPERLINK "x"}{\fldrslt here}}.})", "see here."},
        TextCase{"BinaryDataIsNeverText", R"({\rtf1{\pict\bin4 {{{}x}y})", "y"},
        TextCase{"FontTableInASkippedGroupDoesNotCount",
                 R"({\rtf1\ansicpg932{\*\x{\fonttbl{\f0\fcharset0 A;}}\ansicpg1252}\'82\'a0})",
                 "あ"},
        TextCase{"TextAfterTheDocumentIsIgnored", R"({\rtf1 a}b{c})", "a"}),
    [](const auto& test) { return std::string(test.param.name); });

// Broken input: whatever can be read is shown, nothing more.
INSTANTIATE_TEST_SUITE_P(
    Malformed, RtfText,
    ::testing::Values(TextCase{"Truncated", R"({\rtf1 abc {\b def)", "abc def"},
                      TextCase{"TruncatedInAControlWord", R"({\rtf1 abc\par)", "abc\n"},
                      TextCase{"TruncatedAfterBackslash", "{\\rtf1 abc\\", "abc"},
                      TextCase{"TruncatedHexByte", R"({\rtf1 abc\'8)", "abc8"},
                      TextCase{"BadHexDigits", R"({\rtf1 a\'zzb})", "azzb"},
                      TextCase{"TruncatedDoubleByteCharacter", R"({\rtf1\ansicpg932 a\'82)",
                               "a\xEF\xBF\xBD"},
                      TextCase{"StrayClosingBraces", R"(}}a{\rtf1 b})", "ab"},
                      TextCase{"BinaryLengthPastTheEnd", R"({\rtf1 a\bin999999999999 bcd})", "a"},
                      TextCase{"NegativeBinaryLength", R"({\rtf1 a\bin-5 b})", "ab"},
                      TextCase{"HugeParameters", R"({\rtf1\uc99999999999 \u99999999999 a\fs-5 b})",
                               "\xEF\xBF\xBD"},
                      TextCase{"NotRtfAtAll", "plain words", "plain words"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ReadRtf, DeepNestingIsBoundedAndKeepsTheText) {
    // Deep enough that a reader calling itself once for each group would risk running out of
    // stack.
    const int depth = 200000;
    // Closing braces of groups past the limit must still be paired with their openings. Otherwise
    // one of them would end the document early, and y would be dropped as text after its end.
    const std::string rtf =
        "{\\rtf1 a" + std::string(depth, '{') + "\\b x" + std::string(depth, '}') + "y}";
    const RtfDocument doc = ReadRtf(rtf);
    EXPECT_EQ(doc.PlainText(), "axy");
    // Groups past the limit share the deepest kept group's state; once that
    // group closes, the formatting of the outer text is back.
    ASSERT_FALSE(doc.paragraphs[0].runs.empty());
    // The last run holds y, which stands outside the nested groups and must not inherit the \b set
    // in the deepest one.
    EXPECT_FALSE(doc.paragraphs[0].runs.back().format.bold);
}

TEST(ReadRtf, FontSizesOutsideWhatAFontCanHaveAreIgnored) {
    const RtfDocument doc = ReadRtf(R"({\rtf1\fs20 a\fs0 b\fs99999 c\fs d})");
    // The sizes 0 and 99999 are ignored, so b and c keep 20 and join the run of a. \fs without a
    // number is not ignored: it sets 24.
    ASSERT_EQ(doc.paragraphs[0].runs.size(), 2u);
    EXPECT_EQ(doc.paragraphs[0].runs[0], (RtfRun{"abc", Format("", 20)}));
    EXPECT_EQ(doc.paragraphs[0].runs[1], (RtfRun{"d", Format("", 24)}));
}

// The signature is matched exactly: the case counts, nothing may come before it, and text shorter
// than five bytes, the empty one included, is no RTF.
TEST(IsRtfText, LooksAtTheFirstFiveBytes) {
    EXPECT_TRUE(IsRtfText("{\\rtf1\\ansi x}"));
    EXPECT_TRUE(IsRtfText("{\\rtf"));
    EXPECT_FALSE(IsRtfText("{\\rt"));
    EXPECT_FALSE(IsRtfText(" {\\rtf1"));
    EXPECT_FALSE(IsRtfText("{\\RTF1"));
    EXPECT_FALSE(IsRtfText(""));
}

}  // namespace
}  // namespace kobaru

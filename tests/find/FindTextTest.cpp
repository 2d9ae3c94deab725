/*
 * Checks what one press of the find dialog answers for a text, a selection and a set of options,
 * and how the range search behaves at its ends. Repeated presses are imitated by feeding each
 * answer back in as the next selection, single presses come from a table, and upward presses are
 * compared with a slower reference built on FindInRange. An answer is a start and a length counted
 * in UTF-16 units, and an empty optional means nothing was found. The tests share no state, so
 * their order does not matter.
 */
#include "find/FindText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kobaru {
namespace {

// Returns only the start of each match, in the order the presses find them. The press that finds
// nothing ends the walk and adds no entry, so an empty vector means the first press already
// failed.
std::vector<std::size_t> PressUntilNothing(std::u16string_view text, TextSelection sel,
                                           std::u16string_view what, FindOptions options) {
    std::vector<std::size_t> found;
    // The limit turns a search that gets stuck on one match into a wrong list of 100 entries,
    // which fails the comparison, instead of a test that never ends.
    for (int guard = 0; guard < 100; ++guard) {
        const auto next = FindDialog1Find(text, sel, what, options);
        if (!next) break;
        found.push_back(next->start);
        // The length has to travel along with the start. A bare caret at 0 may find the match at
        // 0, but with that match selected as {0, 2} the next press down must move on to 1.
        sel = *next;
    }
    return found;
}

TEST(FindDialog1Find, DownStepsOverASelectedMatchByOnePositionOnly) {
    // Caret 0 finds 0, selection {0, 2} finds 1 and {1, 2} finds 2. From {2, 2} the search begins
    // at 3, where a single letter is left, so the walk ends. Stepping by the match length would
    // lose the 1.
    EXPECT_EQ(PressUntilNothing(u"aaaa", {0, 0}, u"aa", {}), (std::vector<std::size_t>{0, 1, 2}));
    // The same with the whole-word box: "aa" inside "aaaa" is never a word.
    EXPECT_TRUE(PressUntilNothing(u"aaaa", {0, 0}, u"aa", {.wholeWord = true}).empty());
}

TEST(FindDialog1Find, UpWalksBackToTheFirstOccurrence) {
    // The caret stands at the end of the text, and the match at 6 ends exactly there at 8. From
    // start 6 the next one up is 3, then 0, and from start 0 nothing can lie before the selection.
    EXPECT_EQ(PressUntilNothing(u"ab ab ab", {8, 0}, u"ab", {.down = false}),
              (std::vector<std::size_t>{6, 3, 0}));
    // Overlapping occurrences: each press moves back by the search text's
    // length at least, because the match must end at the selection start.
    EXPECT_EQ(PressUntilNothing(u"aaaaa", {5, 0}, u"aa", {.down = false}),
              (std::vector<std::size_t>{3, 1}));
}

// One row of the table: a single press with its input and its answer. GoogleTest appends the name
// to the test name, so it must be unique and made of ASCII letters, digits or underscores.
struct OnePress {
    const char* name;
    std::u16string text;
    TextSelection selection;
    std::u16string what;
    FindOptions options;
    std::optional<TextSelection> expected;
};

class FindOnePress : public ::testing::TestWithParam<OnePress> {};

TEST_P(FindOnePress, AnswersTheExpectedSelection) {
    const OnePress& c = GetParam();
    // Comparing the optionals checks presence, start and length together; an empty one never
    // equals a found selection.
    EXPECT_EQ(FindDialog1Find(c.text, c.selection, c.what, c.options), c.expected);
}

// These rely on the defaults of FindOptions, which are downward, ignoring case and matching inside
// words. Each of the other constants changes a single switch, so a failing row points at that
// switch.
constexpr FindOptions kDown{};
constexpr FindOptions kUp{.down = false};
constexpr FindOptions kDownWord{.wholeWord = true};
constexpr FindOptions kDownCase{.matchCase = true};

// Rows that look alike differ in one detail. For an upward press on "aaaa" with {2, 2}, the
// occurrence at 1 would end at 3, past the selection start 2, so the answer is the one at 0. In
// the emoji row the emoji takes two UTF-16 units and the blank one, which puts "err" at 3. In the
// whole-word rows a digit, an underscore or an accented letter next to the match continues the
// word, while punctuation and kanji end it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindOnePress,
    ::testing::Values(
        OnePress{
            "CaretOnAMatchFindsItself", u"abc abc", {0, 0}, u"abc", kDown, TextSelection{0, 3}},
        OnePress{"DownAfterTheLastOccurrence", u"abc abc", {5, 0}, u"abc", kDown, std::nullopt},
        OnePress{"DownFromTheVeryEnd", u"abc", {3, 0}, u"abc", kDown, std::nullopt},
        OnePress{"SelectionBeyondTheText", u"abc", {9, 2}, u"abc", kDown, std::nullopt},
        OnePress{"UpWithCaretAtTheBeginning", u"abc abc", {0, 0}, u"abc", kUp, std::nullopt},
        OnePress{"UpWithAMatchSelected", u"abcabcabc", {6, 3}, u"abc", kUp, TextSelection{3, 3}},
        OnePress{
            "UpOccurrenceEndingAtTheStartIsFound", u"xab", {3, 0}, u"ab", kUp, TextSelection{1, 2}},
        OnePress{"UpOccurrenceOverlappingTheStartIsNot", u"aaa", {1, 2}, u"aa", kUp, std::nullopt},
        OnePress{"UpSkipsTheOverlappingOneForAnEarlierOne",
                 u"aaaa",
                 {2, 2},
                 u"aa",
                 kUp,
                 TextSelection{0, 2}},
        OnePress{"EmptySearchTextFindsNothing", u"abc", {0, 0}, u"", kDown, std::nullopt},
        OnePress{"SearchTextLongerThanTheText", u"ab", {0, 0}, u"abc", kDown, std::nullopt},
        OnePress{"CaseIgnoredFindsCapitalised",
                 u"Error: x",
                 {0, 0},
                 u"error",
                 kDown,
                 TextSelection{0, 5}},
        OnePress{"MatchCaseSkipsCapitalised",
                 u"Error error",
                 {0, 0},
                 u"error",
                 kDownCase,
                 TextSelection{6, 5}},
        OnePress{"WholeWordDoesNotStopInsideAWord",
                 u"error err",
                 {0, 0},
                 u"err",
                 kDownWord,
                 TextSelection{6, 3}},
        OnePress{"WholeWordNotAtAll", u"error", {0, 0}, u"err", kDownWord, std::nullopt},
        OnePress{"UnderscoreBelongsToTheWord",
                 u"_main main",
                 {0, 0},
                 u"main",
                 kDownWord,
                 TextSelection{6, 4}},
        OnePress{"PunctuationIsABoundary",
                 u"main.c(12):",
                 {0, 0},
                 u"main",
                 kDownWord,
                 TextSelection{0, 4}},
        OnePress{"KanjiIsABoundary", u"main関数", {0, 0}, u"main", kDownWord, TextSelection{0, 4}},
        OnePress{"FullWidthDigitIsPartOfAWord",
                 u"ｍａｉｎ１ ｍａｉｎ",
                 {0, 0},
                 u"ｍａｉｎ",
                 kDownWord,
                 TextSelection{6, 4}},
        OnePress{"AccentedLetterIsPartOfAWord",
                 u"caféx café",
                 {0, 0},
                 u"café",
                 kDownWord,
                 TextSelection{6, 4}},
        OnePress{
            "FullWidthLatinFolds", u"ＭＡＩＮ", {0, 0}, u"ｍａｉｎ", kDown, TextSelection{0, 4}},
        OnePress{"Latin1Folds", u"ÄNDERUNG", {0, 0}, u"änderung", kDown, TextSelection{0, 8}},
        OnePress{"LatinExtendedFolds", u"ŁÓDŹ", {0, 0}, u"łódź", kDown, TextSelection{0, 4}},
        OnePress{"GreekFoldsWithFinalSigma", u"ΟΔΟΣ", {0, 0}, u"οδος", kDown, TextSelection{0, 4}},
        OnePress{"CyrillicFolds", u"ОШИБКА Ёж", {0, 0}, u"ошибка ёж", kDown, TextSelection{0, 9}},
        OnePress{"MatchCaseAppliesOutsideAscii",
                 u"ＭＡＩＮ",
                 {0, 0},
                 u"ｍａｉｎ",
                 kDownCase,
                 std::nullopt},
        OnePress{"KanaIsNotFoldedToHalfWidth", u"ｱｲ", {0, 0}, u"アイ", kDown, std::nullopt},
        OnePress{"PositionsCountUtf16Units", u"😀 err", {0, 0}, u"err", kDown, TextSelection{3, 3}}),
    [](const auto& test) { return std::string(test.param.name); });

// Up must answer exactly what the dialog's repeated forward search answers:
// search [last + 1, start) again and again and keep the last position found.
std::optional<std::size_t> UpByRepeatedForwardSearch(std::u16string_view text, std::size_t start,
                                                     std::u16string_view what, FindOptions o) {
    // No match can end at or before position 0, so the answer is known without a search.
    if (start == 0) return std::nullopt;
    std::optional<std::size_t> last;
    for (;;) {
        // Going on one position after the last hit, not one match length, keeps overlapping
        // occurrences in view. For "aa" in "aaaa" with start 3 the hits are 0 and 1; a jump by the
        // length would go to 2, find no room and wrongly keep 0.
        const std::size_t from = last ? *last + 1 : 0;
        const std::size_t p = FindInRange(text, from, start, what, o.matchCase, o.wholeWord);
        if (p == kNotFound) return last;
        last = p;
    }
}

// Tries each text with each search text, both switches and each start up to and including the end
// of the text, so carets at both ends are covered.
TEST(FindDialog1Find, UpAgreesWithRepeatedForwardSearchAtEverySelection) {
    const std::u16string texts[] = {u"aaaa", u"abab aba ab", u"Err err ERR errx", u"ｍａｉｎ main"};
    const std::u16string whats[] = {u"a", u"aa", u"ab", u"aba", u"err", u"main"};
    for (const auto& text : texts)
        for (const auto& what : whats)
            for (bool word : {false, true})
                for (bool matchCase : {false, true})
                    for (std::size_t start = 0; start <= text.size(); ++start)
                        for (std::size_t len : {0u, 1u, 2u}) {
                            const FindOptions o{
                                .down = false, .matchCase = matchCase, .wholeWord = word};
                            const auto got = FindDialog1Find(text, {start, len}, what, o);
                            // The reference is not given the selection length. Agreement for
                            // lengths 0, 1 and 2 therefore also shows that an upward press depends
                            // on the selection start alone.
                            const auto want = UpByRepeatedForwardSearch(text, start, what, o);
                            // This must be the fatal form: it leaves the test on a mismatch, so
                            // want is only dereferenced below when both searches found something.
                            ASSERT_EQ(got.has_value(), want.has_value())
                                << "start " << start << " len " << len;
                            if (got) {
                                EXPECT_EQ(got->start, *want);
                            }
                        }
}

TEST(FindInRange, MatchMustLieWhollyInsideTheRange) {
    // The end of the range is exclusive. The match covers units 2 and 3, so an end of 3 cuts it
    // off and an end of 4 just admits it.
    EXPECT_EQ(FindInRange(u"xxabxx", 0, 3, u"ab", true, false), kNotFound);
    EXPECT_EQ(FindInRange(u"xxabxx", 0, 4, u"ab", true, false), 2u);
    EXPECT_EQ(FindInRange(u"xxabxx", 3, 6, u"ab", true, false), kNotFound);
    // A range whose beginning lies after its end is answered as not found.
    EXPECT_EQ(FindInRange(u"xxabxx", 5, 2, u"ab", true, false), kNotFound);
    // Word boundaries look at the whole text, not at the range's ends.
    EXPECT_EQ(FindInRange(u"xab", 1, 3, u"ab", true, true), kNotFound);
}

}  // namespace
}  // namespace kobaru

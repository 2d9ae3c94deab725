#pragma once
// Finding text in the result pane. The pane's positions are UTF-16 code units
// (what a QString and a QTextCursor count), so the search works on UTF-16 text
// and answers UTF-16 positions: the window passes its text unchanged and uses
// the answer directly as a cursor position.
//
// Case folding is one-to-one per code unit, so a match is always exactly as
// long as the search text: ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic
// and full-width Latin letters fold to their small forms; kana, kanji and all
// other characters compare exactly.
//
// Whole word: the characters just before and just after the match must not be
// word characters. Word characters are the letters of the scripts above, the
// ASCII and full-width digits and "_". Kana, kanji, punctuation, symbols and
// blanks are not, so "main" is found as a word in "main関数" (Japanese text
// has no blanks between words).
#include <cstddef>
#include <optional>
#include <string_view>

#include "text/TextRules.h"  // FoldCase

namespace kobaru {

struct TextSelection {
    std::size_t start = 0;
    std::size_t length = 0;  // 0: a bare caret
    bool operator==(const TextSelection&) const = default;
};

struct FindOptions {
    bool down = true;
    bool matchCase = false;
    bool wholeWord = false;
};

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// The first occurrence of `what` lying wholly inside [from, to) of `text`, or
// kNotFound. An empty search text is never found.
std::size_t FindInRange(std::u16string_view text, std::size_t from, std::size_t to,
                        std::u16string_view what, bool matchCase, bool wholeWord);

// One press of the find dialog's find-next button: the new selection, or
// nothing when there is no match (the caller then leaves the pane alone).
// Down searches from the selection start, one position further when something
// is selected, to the end; up answers the nearest occurrence ending at or
// before the selection start.
std::optional<TextSelection> FindDialog1Find(std::u16string_view text, TextSelection current,
                                             std::u16string_view what, FindOptions options);

// Whether the code unit counts as part of a word for the whole-word option.
bool IsWordChar(char16_t c);

}  // namespace kobaru

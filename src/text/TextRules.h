#pragma once
// Text comparisons used by the lists and the tool rules. File names compare
// without regard to letter case (ASCII letters; other characters exactly).
#include <string_view>

namespace kobaru {

bool EqualsNoCase(std::string_view a, std::string_view b);

// Small form of one UTF-16 code unit, as the find dialog folds letter case:
// ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic and full-width Latin
// letters; every other unit is its own small form.
char16_t FoldCase(char16_t c);

// Whether two UTF-8 texts are equal with letter case folded by FoldCase, code
// point by code point (the lists' duplicate check: full-width letters that
// differ only in case are the same entry). Bytes that are not valid UTF-8
// compare exactly.
bool EqualsFoldingCase(std::string_view a, std::string_view b);

// The value of one hexadecimal digit (either letter case), -1 for any other
// character.
int HexDigitValue(char c);

}  // namespace kobaru

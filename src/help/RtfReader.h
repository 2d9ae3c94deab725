#pragma once
// A reader for the common subset of Rich Text Format: font table, sizes, bold,
// italic, underline, strike-out, colour table, paragraphs, hidden text, "\'hh"
// bytes in the document's (or the font's) code page and "\uN" characters with
// their "\ucN" fallback skip. Everything else is passed over; destinations it
// does not know ("{\*\...}", pictures, headers, style sheet, ...) are skipped
// whole.
//
// It never fails: malformed, truncated or deeply nested input gives whatever
// text could be read. Work is linear in the input's size and group nesting is
// bounded, so hostile input can neither hang nor exhaust the stack.
#include <string>
#include <string_view>
#include <vector>

#include "text/RichText.h"

namespace kobaru {

// Deeper groups than this share the formatting of the deepest one kept.
inline constexpr int kRtfMaxGroupDepth = 256;

// Whether bytes hold Rich Text Format: they begin with "{\rtf".
bool IsRtfText(std::string_view bytes);

RtfDocument ReadRtf(std::string_view bytes);

}  // namespace kobaru

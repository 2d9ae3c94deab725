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
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kobaru {

struct RtfColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const RtfColor&) const = default;
};

struct RtfCharFormat {
    std::string face;     // "" when the document names no font: the viewer's own
    int halfPoints = 24;  // font size in half points, as RTF counts it
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    std::optional<RtfColor> color;  // nothing: the viewer's text colour ("auto")
    bool operator==(const RtfCharFormat&) const = default;
};

// A stretch of UTF-8 text in one format. A tab stays a "\t" character.
struct RtfRun {
    std::string text;
    RtfCharFormat format;
    bool operator==(const RtfRun&) const = default;
};

// Line and page breaks end a paragraph too.
struct RtfParagraph {
    std::vector<RtfRun> runs;
    bool operator==(const RtfParagraph&) const = default;
};

struct RtfDocument {
    std::vector<RtfParagraph> paragraphs;  // at least one, possibly empty
    // The text alone, paragraphs joined by "\n".
    std::string PlainText() const;
};

// Deeper groups than this share the formatting of the deepest one kept.
inline constexpr int kRtfMaxGroupDepth = 256;

// Whether bytes hold Rich Text Format: they begin with "{\rtf".
bool IsRtfText(std::string_view bytes);

RtfDocument ReadRtf(std::string_view bytes);

}  // namespace kobaru

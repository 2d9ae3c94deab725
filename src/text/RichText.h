#pragma once
// Formatted text: paragraphs of runs, each run one character format.
#include <cstdint>
#include <optional>
#include <string>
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

}  // namespace kobaru

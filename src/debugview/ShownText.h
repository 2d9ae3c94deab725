#pragma once
// What the views show of the program's texts (names, values, paths, error
// texts): plain text always, bounded in length. A value may hold anything the
// program put in memory, markup or control characters included; Qt's tool tips
// read text that looks like markup as rich text, so a tool tip gets the text
// escaped.
#include <QString>
#include <string>

namespace kobaru {

// The longest text a cell shows; the rest is cut with "…".
inline constexpr qsizetype kCellChars = 512;
// The longest text a tool tip shows.
inline constexpr qsizetype kToolTipChars = 4096;

// The UTF-8 text as Qt's text, invalid bytes replaced by U+FFFD.
QString FromUtf8(const std::string& text);

// At most `chars` UTF-16 units of text, never half a surrogate pair, with "…"
// in place of what was cut.
QString Bounded(const QString& text, qsizetype chars);

// A cell's text: bounded, on one line, control characters shown as their
// pictures (U+2400 and on) so that a line break does not make the row tall.
QString CellText(const std::string& text);

// A tool tip that shows the text as it is, bounded, markup and all.
QString PlainToolTip(const QString& text);
QString PlainToolTip(const std::string& text);

}  // namespace kobaru

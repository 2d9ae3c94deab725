#pragma once
// UTF-8 rules shared by every reader and cutter of text: what a well-formed
// character is, and how to shorten a text without splitting one.
#include <cstddef>
#include <string>
#include <string_view>

namespace kobaru {

inline constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";  // U+FFFD

inline bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 character at bytes[i]: 1 to 4; 0 when it is
// not well-formed (over-long forms, surrogates and values past U+10FFFF are
// not); -1 when it is well-formed so far but runs past the end of bytes.
int Utf8SequenceLength(std::string_view bytes, std::size_t i);

// The start of s that holds at most maxChars characters.
std::string_view Utf8CutToChars(std::string_view s, std::size_t maxChars);

// The start of s that holds at most maxBytes bytes and does not end inside a
// character.
std::string_view Utf8CutToBytes(std::string_view s, std::size_t maxBytes);

// Appends the UTF-8 form of a code point; surrogates and values past
// U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace kobaru

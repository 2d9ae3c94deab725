#pragma once
// The record format the stand-in writes and the flood pattern it prints,
// shared with the tests that read them.
#include <string>
#include <utility>
#include <vector>

namespace kobaru::standin {

// Each field on a line "key=value" with "\" and line breaks escaped; a record
// ends with a line "end".
inline std::string FormatRecord(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string text;
    for (const auto& [key, value] : fields) {
        text += key + "=";
        for (char c : value) {
            if (c == '\\')
                text += "\\\\";
            else if (c == '\n')
                text += "\\n";
            else
                text += c;
        }
        text += '\n';
    }
    return text + "end\n";
}

// Byte i of the flood output: lines of 63 letters and a line break.
inline char FloodByte(std::size_t i) {
    return i % 64 == 63 ? '\n' : static_cast<char>('a' + (i / 64 + i % 64) % 26);
}

// The first n bytes of the flood output.
inline std::string FloodText(std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += FloodByte(i);
    return s;
}

}  // namespace kobaru::standin

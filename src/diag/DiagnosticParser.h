#pragma once
// Recognises the tools' diagnostic lines: "file(line) ...: message" points at
// a place, a line starting "** " or "(0) " is a diagnostic without one.
#include <string>
#include <string_view>

namespace kobaru {

inline constexpr int kNoDiagnostic = -1;
inline constexpr int kDiagnosticWithoutPlace = -2;

struct ParsedDiagnostic {
    // The line number (0 or more) for a diagnostic with a place, else
    // kNoDiagnostic or kDiagnosticWithoutPlace.
    int result = kNoDiagnostic;
    // Set only for a diagnostic with a place; may be empty ("(3):x").
    std::string fileName;
    // Where the message begins: after the ")" of the place, or after the
    // "** " or "(0) " of a diagnostic without one (0 for no diagnostic).
    std::size_t messageStart = 0;

    bool HasPlace() const { return result >= 0; }
};

// One line of text without its line break. The whole line is examined, however
// long, and the file name is returned whole. Line numbers of up to 15 digits
// are accepted; a value above 2,147,483,647 reads as 2,147,483,647, so the line
// still opens its file (at its end).
ParsedDiagnostic ParseDiagnosticLine(std::string_view line);

}  // namespace kobaru

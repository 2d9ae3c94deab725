#include "diag/DiagnosticParser.h"

#include <climits>
#include <cstdint>

namespace kobaru {

namespace {
constexpr std::size_t kMaxDigits = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

ParsedDiagnostic ParseDiagnosticLine(std::string_view line) {
    ParsedDiagnostic parsed;
    if (line.starts_with("** ") || line.starts_with("(0) ")) {
        parsed.result = kDiagnosticWithoutPlace;
        parsed.messageStart = line.starts_with("** ") ? 3 : 4;
        return parsed;
    }
    // Only the space is skipped; a tab stays part of the file name. The texts
    // are UTF-8, where no byte of a multi-byte character equals "(" or ":".
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) return parsed;
    const std::size_t open = line.find('(', start);
    if (open == std::string_view::npos) return parsed;

    std::size_t pos = open + 1;
    std::int64_t value = 0;
    std::size_t digits = 0;
    while (pos < line.size() && IsDigit(line[pos])) {
        if (++digits > kMaxDigits) return parsed;
        value = value * 10 + (line[pos] - '0');
        ++pos;
    }
    if (digits == 0) return parsed;
    if (pos >= line.size() || line[pos] != ')') return parsed;
    if (line.find(':', pos + 1) == std::string_view::npos) return parsed;

    parsed.result = value > INT_MAX ? INT_MAX : static_cast<int>(value);
    parsed.fileName = std::string(line.substr(start, open - start));
    parsed.messageStart = pos + 1;
    return parsed;
}

}  // namespace kobaru

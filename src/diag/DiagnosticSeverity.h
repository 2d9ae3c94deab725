#pragma once
// How grave a diagnostic line is. One rule serves the pane's colours, the
// window's counts and kobaru-make's exit status: a diagnostic that says it is
// a warning is one, one that says it is a note is neither error nor warning,
// and every other diagnostic is an error, whatever form it takes. A line
// says so in one of two forms: the GNU form, a severity word and a colon
// after the place ("warning:", "警告:", "note:", also after a program name
// or with a code, "warning W1005:"), and the vendor form, a severity letter
// in parentheses after a message number ("L2310 (W)", "0010 (I)").
#include <string_view>

#include "diag/DiagnosticParser.h"
#include "ports/ResultPane.h"

namespace kobaru {

// `parsed` is ParseDiagnosticLine(line). Warning for warning, 警告 and (W);
// Other for note, remark, info and (I); Error for every other diagnostic,
// with or without a place ("error:", "fatal:", "エラー:", "(E)", a line that
// names no severity); Unknown only for a line that is no diagnostic.
Severity DiagnosticSeverity(std::string_view line, const ParsedDiagnostic& parsed);

}  // namespace kobaru

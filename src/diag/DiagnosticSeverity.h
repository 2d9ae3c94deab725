#pragma once
// How grave a diagnostic line is, read from the two forms the tools print:
// the GNU form, a severity word and a colon after the place ("error:",
// "warning:", "note:", also "fatal error:" and after a program name), and
// the vendor form, a severity letter in parentheses after a message number
// ("2225 (E)", "L2310 (W)").
#include <string_view>

#include "diag/DiagnosticParser.h"
#include "ports/ResultPane.h"

namespace kobaru {

// `parsed` is ParseDiagnosticLine(line). Error for error, fatal error, (E)
// and (F); Warning for warning and (W); Other for note, remark, info, (I)
// and a line without a place that names no severity; Unknown for any other
// diagnostic and for a line that is none.
Severity DiagnosticSeverity(std::string_view line, const ParsedDiagnostic& parsed);

}  // namespace kobaru

/*
 * Decides line by line, through ParseDiagnosticLine, which lines of the pane are diagnostics; the
 * scan and the later stepping use the same test, so a line underlined by one is a stop for the
 * other. The scan writes its marks into the pane and hands back the tally. Stepping keeps no state
 * of its own and starts from the pane's caret.
 */
#include "diag/ResultScan.h"

#include <cstdio>

#include "diag/DiagnosticParser.h"
#include "diag/DiagnosticSeverity.h"

namespace kobaru {

std::string ScanStatusText(int line) {
    char text[64];
    std::snprintf(text, sizeof text, " %5d 行判定中", line);
    return text;
}

DiagnosticCounts ScanResults(IResultPane& pane, IStatusBar& status) {
    DiagnosticCounts counts;
    int first = -1;
    // The count is asked for on every pass: the scan covers exactly the
    // lines the pane holds.
    for (int line = 0; line < pane.LineCount(); ++line) {
        // The pane numbers its lines from 0, the status text from 1.
        status.SetActivityText(ScanStatusText(line + 1));
        const std::string text = pane.LineText(line);
        const ParsedDiagnostic parsed = ParseDiagnosticLine(text);
        if (parsed.result == kNoDiagnostic) continue;
        if (first < 0) first = line;
        pane.UnderlineLine(line);
        const Severity severity = DiagnosticSeverity(text, parsed);
        switch (severity) {
            case Severity::Error:
            case Severity::Unknown: ++counts.errors; break;  // never Unknown for a diagnostic
            case Severity::Warning: ++counts.warnings; break;
            case Severity::Other: ++counts.others; break;
        }
        pane.SetLineSeverity(line, severity);
    }
    if (first >= 0)
        pane.SelectLine(first);
    else
        pane.MoveCaretToEnd();
    status.SetActivityText("");
    pane.SetFocus();
    return counts;
}

int FindDiagnosticLine(const IResultPane& pane, int from, int step) {
    const int count = pane.LineCount();
    // Begins one step away, so `from` itself is not tested: with 5 lines, from 4 and step 1 give
    // -1 at once. A step of 0 would stay on one line.
    for (int line = from + step; line >= 0 && line < count; line += step)
        if (ParseDiagnosticLine(pane.LineText(line)).result != kNoDiagnostic) return line;
    return -1;
}

bool SelectNextDiagnostic(IResultPane& pane, int step, bool caretLineFirst) {
    const int caret = pane.CaretLine();
    // The bound comes before LineText, so a caret at or past the line count reads no line.
    const bool onCaretLine = caretLineFirst && caret < pane.LineCount() &&
                             ParseDiagnosticLine(pane.LineText(caret)).result != kNoDiagnostic;
    const int line = onCaretLine ? caret : FindDiagnosticLine(pane, caret, step);
    if (line < 0) return false;
    pane.SelectLine(line);
    return true;
}

}  // namespace kobaru

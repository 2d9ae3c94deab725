#include "diag/ResultScan.h"

#include <cstdio>

#include "diag/DiagnosticParser.h"

namespace kobaru {

std::string ScanStatusText(int line) {
    char text[64];
    std::snprintf(text, sizeof text, " %5d 行判定中", line);
    return text;
}

void ScanResults(IResultPane& pane, IStatusBar& status) {
    int first = -1;
    // The count is asked for on every pass: the scan covers exactly the
    // lines the pane holds.
    for (int line = 0; line < pane.LineCount(); ++line) {
        status.SetActivityText(ScanStatusText(line + 1));
        if (ParseDiagnosticLine(pane.LineText(line)).result == kNoDiagnostic) continue;
        if (first < 0) first = line;
        pane.UnderlineLine(line);
    }
    if (first >= 0)
        pane.SelectLine(first);
    else
        pane.MoveCaretToEnd();
    status.SetActivityText("");
    pane.SetFocus();
}

}  // namespace kobaru

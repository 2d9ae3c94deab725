#pragma once
// Marks the diagnostics in the result pane after a make: every diagnostic
// line is underlined and coloured by its severity, the first one is selected
// (else the caret goes to the end), with the line being judged shown in the
// status bar meanwhile.
#include "ports/ResultPane.h"
#include "ports/StatusBar.h"

namespace kobaru {

// The status text while line number `line` (from 1) is judged: " %5d 行判定中".
std::string ScanStatusText(int line);

// What a scan found, by severity (DiagnosticSeverity): every diagnostic line
// counts once.
struct DiagnosticCounts {
    int errors = 0;
    int warnings = 0;
    int others = 0;  // notes, remarks, information

    bool operator==(const DiagnosticCounts&) const = default;
};

// The counts are those the window shows and kobaru-make's exit status is
// judged by.
DiagnosticCounts ScanResults(IResultPane& pane, IStatusBar& status);

// The nearest diagnostic line after `from` (step 1) or before it (step -1),
// or -1 when there is none that way.
int FindDiagnosticLine(const IResultPane& pane, int from, int step);

// The next (step 1) or previous (step -1) diagnostic from the caret's line,
// selected whole. With `caretLineFirst` (right after a make, whose scan
// selected the first diagnostic without visiting it) a diagnostic on the
// caret's own line is taken first. False, and nothing changed, when there
// is none that way.
bool SelectNextDiagnostic(IResultPane& pane, int step, bool caretLineFirst);

}  // namespace kobaru

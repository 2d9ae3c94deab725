#pragma once
// Marks the diagnostics in the result pane after a make: every diagnostic
// line is underlined, the first one is selected (else the caret goes to the
// end), with the line being judged shown in the status bar meanwhile.
#include "ports/ResultPane.h"
#include "ports/StatusBar.h"

namespace kobaru {

// The status text while line number `line` (from 1) is judged: " %5d 行判定中".
std::string ScanStatusText(int line);

void ScanResults(IResultPane& pane, IStatusBar& status);

}  // namespace kobaru

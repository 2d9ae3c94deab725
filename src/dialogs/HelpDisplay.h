#pragma once
// H1Click: shows the help in the result pane. The help file beside the
// executable (its path with the extension ".txt") is shown formatted when it
// holds Rich Text Format and as plain text otherwise; without it the built-in
// help text is shown. Either way the pane's former text is gone and a beep
// follows.
#include <string>

#include "ports/UserPort.h"

class QPlainTextEdit;

namespace kobaru {

struct RtfDocument;

// A help file that exists but cannot be read raises KobaruError
// ("<path> を読み込めません: <reason>"); the pane is then left empty and there
// is no beep. Call it inside the main window's command guard, which shows the
// error box.
void ShowHelp(QPlainTextEdit* pane, const std::string& executablePath, IUserPort& port);

// Puts a rich text document into the pane, one block per paragraph, each run
// with its own face, size, style and colour. What the document leaves open
// (no font named, automatic colour) takes the pane's own font and colours.
void ShowRtfDocument(QPlainTextEdit* pane, const RtfDocument& document);

}  // namespace kobaru

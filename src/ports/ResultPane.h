#pragma once
// The result pane as the core sees it: a text of lines with a selection and
// per-line underlining. The window layer implements it on the real pane.
#include <string>

namespace kobaru {

// How grave a diagnostic line is; the pane colours it by this.
enum class Severity {
    Unknown,  // no diagnostic: the pane's own text colour
    Error,
    Warning,
    Other,  // notes, remarks, information
};

class IResultPane {
public:
    virtual ~IResultPane() = default;
    // Empties the text and repaints at once.
    virtual void Clear() = 0;
    // Adds one line after the text (the way a line list's "add" does).
    virtual void AppendLine(const std::string& line) = 0;
    // The text becomes the previous text followed directly by `text`.
    virtual void AppendText(const std::string& text) = 0;
    virtual int LineCount() const = 0;
    virtual std::string LineText(int line) const = 0;
    // Adds underline to the whole line's style, keeping its other style bits.
    virtual void UnderlineLine(int line) = 0;
    // Colours a diagnostic line by its severity; a pane without colours
    // ignores it.
    virtual void SetLineSeverity(int /*line*/, Severity /*severity*/) {}
    // Selects the whole line and brings it into view.
    virtual void SelectLine(int line) = 0;
    // Caret at the very end, nothing selected, scrolled into view.
    virtual void MoveCaretToEnd() = 0;
    // Number of the line that holds the caret (the start of the selection).
    virtual int CaretLine() const = 0;
    virtual void SetFocus() = 0;
};

}  // namespace kobaru

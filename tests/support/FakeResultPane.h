#pragma once
// In-memory result pane: the text as lines, the underlined lines, the
// selection and the focus, with the line rules of the real pane (a line list
// that does not count an empty line after a final line break).
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ports/ResultPane.h"

namespace kobaru::testing {

class FakeResultPane : public IResultPane {
public:
    FakeResultPane();

    void Clear() override;
    void AppendLine(const std::string& line) override;
    void AppendText(const std::string& text) override;
    int LineCount() const override;
    std::string LineText(int line) const override;
    void UnderlineLine(int line) override;
    void SetLineSeverity(int line, Severity severity) override { severities[line] = severity; }
    void SelectLine(int line) override;
    void MoveCaretToEnd() override;
    int CaretLine() const override;
    void SetFocus() override;

    // Test side.
    std::string Text() const;
    void SetText(const std::string& text);
    void PutCaretOnLine(int line) {
        caretLine_ = line;
        selectedLine.reset();
    }

    std::set<int> underlined;
    std::map<int, Severity> severities;
    // Every piece of text appended, in order (lines added included).
    std::vector<std::string> appends;
    std::optional<int> selectedLine;  // the whole line selected
    bool caretAtEnd = false;          // caret at the very end, nothing selected
    int clears = 0;
    int focusCount = 0;

private:
    // The text split at every "\n"; the last element is what follows the
    // last break (empty when the text ends with one).
    std::vector<std::string> parts_;
    int caretLine_ = 0;
};

}  // namespace kobaru::testing

/*
 * Holds the pane's text as the pieces between line breaks, next to a record of the calls made on
 * it. Text enters through AppendText, which AppendLine and SetText also use. The constructor,
 * Clear and SetText leave one empty piece and appending only adds more, so parts_.back() needs no
 * check.
 */
#include "support/FakeResultPane.h"

namespace kobaru::testing {

FakeResultPane::FakeResultPane() : parts_{""} {}

void FakeResultPane::Clear() {
    parts_.assign(1, "");
    underlined.clear();
    severities.clear();
    appends.clear();
    selectedLine.reset();
    caretAtEnd = false;
    caretLine_ = 0;
    ++clears;
}

void FakeResultPane::AppendLine(const std::string& line) {
    // As a line list adds: after a final break the line comes with its own
    // break; after an unfinished last line a break comes first instead.
    if (parts_.back().empty())
        AppendText(line + "\n");
    else
        AppendText("\n" + line);
}

void FakeResultPane::AppendText(const std::string& text) {
    appends.push_back(text);
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            parts_.back().append(text, start, std::string::npos);
            return;
        }
        parts_.back().append(text, start, nl - start);
        // A break opens a new piece even at the very end: "a\nb\n" appended to "x" gives "xa", "b"
        // and "".
        parts_.emplace_back();
        start = nl + 1;
    }
}

// An empty last piece is not counted: "a\nb\n" and "a\nb" both give 2, an empty pane 0.
int FakeResultPane::LineCount() const {
    const int n = static_cast<int>(parts_.size());
    return parts_.back().empty() ? n - 1 : n;
}

std::string FakeResultPane::LineText(int line) const {
    if (line < 0 || line >= static_cast<int>(parts_.size())) return {};
    return parts_[static_cast<std::size_t>(line)];
}

void FakeResultPane::UnderlineLine(int line) { underlined.insert(line); }

void FakeResultPane::SelectLine(int line) {
    selectedLine = line;
    caretAtEnd = false;
    caretLine_ = line;
}

void FakeResultPane::MoveCaretToEnd() {
    selectedLine.reset();
    caretAtEnd = true;
    caretLine_ = static_cast<int>(parts_.size()) - 1;
}

int FakeResultPane::CaretLine() const { return caretLine_; }

void FakeResultPane::SetFocus() { ++focusCount; }

std::string FakeResultPane::Text() const {
    std::string text;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (i) text += '\n';
        text += parts_[i];
    }
    return text;
}

void FakeResultPane::SetText(const std::string& text) {
    parts_.assign(1, "");
    underlined.clear();
    selectedLine.reset();
    caretAtEnd = false;
    caretLine_ = 0;
    // Goes into appends as one more entry.
    AppendText(text);
}

}  // namespace kobaru::testing

#include "cli/ConsolePorts.h"

namespace kobaru {

bool ConsoleUserPort::ShowBox(const MessageBoxRequest& request) {
    err_ << "kobaru-make: " << request.text;
    if (request.buttons == BoxButtons::YesNo) err_ << " -> いいえ";
    err_ << '\n' << std::flush;
    return request.buttons == BoxButtons::Ok;
}

void ConsoleResultPane::Clear() {
    // Nothing was written before the make clears the pane; what was written
    // stays on the terminal.
    lines_.assign(1, "");
}

void ConsoleResultPane::AppendLine(const std::string& line) {
    // As a line list adds: after a final break the line comes with its own
    // break; after an unfinished last line a break comes first instead.
    if (lines_.back().empty())
        AppendText(line + "\n");
    else
        AppendText("\n" + line);
}

void ConsoleResultPane::AppendText(const std::string& text) {
    out_ << text << std::flush;
    std::size_t start = 0;
    for (;;) {
        const std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines_.back().append(text, start, std::string::npos);
            return;
        }
        lines_.back().append(text, start, nl - start);
        lines_.emplace_back();
        start = nl + 1;
    }
}

int ConsoleResultPane::LineCount() const {
    const int n = static_cast<int>(lines_.size());
    return lines_.back().empty() ? n - 1 : n;
}

std::string ConsoleResultPane::LineText(int line) const {
    if (line < 0 || line >= static_cast<int>(lines_.size())) return {};
    return lines_[static_cast<std::size_t>(line)];
}

void ConsoleResultPane::FinishOutput() {
    if (!lines_.back().empty()) out_ << '\n' << std::flush;
}

}  // namespace kobaru

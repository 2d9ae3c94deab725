#pragma once
// The ports of a make without a window: notices go to standard error, a
// question gets its safe answer (No), and the result pane is a text that is
// written to standard output as it grows.
#include <ostream>
#include <string>
#include <vector>

#include "ports/EventPump.h"
#include "ports/ResultPane.h"
#include "ports/StatusBar.h"
#include "ports/UserPort.h"

namespace kobaru {

class ConsoleUserPort : public IUserPort {
public:
    explicit ConsoleUserPort(std::ostream& err) : err_(err) {}
    // "kobaru-make: " and the box's text as it stands. A question is
    // written with the answer it gets, always No, which leaves everything
    // as it is.
    bool ShowBox(const MessageBoxRequest& request) override;
    void Beep() override {}
    bool ShiftHeld() override { return false; }

private:
    std::ostream& err_;
};

// The pane's text, kept as lines for the scan and written out unchanged as
// it is appended.
class ConsoleResultPane : public IResultPane {
public:
    explicit ConsoleResultPane(std::ostream& out) : out_(out), lines_{""} {}

    void Clear() override;
    void AppendLine(const std::string& line) override;
    void AppendText(const std::string& text) override;
    int LineCount() const override;
    std::string LineText(int line) const override;
    void UnderlineLine(int) override {}
    void SelectLine(int) override {}
    void MoveCaretToEnd() override {}
    int CaretLine() const override { return 0; }
    void SetFocus() override {}

    // Ends the output with a line break when the text does not end with one.
    void FinishOutput();

private:
    std::ostream& out_;
    // The text split at every "\n"; the last element is what follows the
    // last break.
    std::vector<std::string> lines_;
};

class SilentStatusBar : public IStatusBar {
public:
    void SetActivityText(const std::string&) override {}
    void SetProjectText(const std::string&) override {}
};

class NoEventPump : public IEventPump {
public:
    void ProcessPendingEvents() override {}
};

}  // namespace kobaru

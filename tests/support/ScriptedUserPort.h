#pragma once
// Test double of IUserPort: records every beep, notice and question in order
// and answers questions from a script. An unscripted question fails the test.
#include <deque>
#include <string>
#include <vector>

#include "ports/UserPort.h"

namespace kobaru::testing {

struct UserEvent {
    enum Kind { Beep, Notice, Question } kind;
    std::string text;
    std::string caption;
    bool operator==(const UserEvent&) const = default;
};

class ScriptedUserPort : public IUserPort {
public:
    void Beep() override;
    void Notice(const std::string& text) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    bool ShiftHeld() override { return shiftHeld; }

    // Answers for the next questions, in order.
    void Answer(bool yes) { answers.push_back(yes); }

    std::vector<UserEvent> events;
    std::deque<bool> answers;
    bool shiftHeld = false;

    // Convenience views of the record.
    std::vector<std::string> Notices() const;
    int Beeps() const;
};

}  // namespace kobaru::testing

#pragma once
// Test double of IUserPort: records every beep and box in order and answers
// questions from a script. An unscripted question fails the test. In the
// event list a notice keeps an empty caption, an information box its
// caption, an error box the caption "error"; `boxes` holds every request
// whole.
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
    bool ShowBox(const MessageBoxRequest& request) override;
    void Beep() override;
    bool ShiftHeld() override { return shiftHeld; }

    // Answers for the next questions, in order.
    void Answer(bool yes) { answers.push_back(yes); }

    std::vector<UserEvent> events;
    std::vector<MessageBoxRequest> boxes;
    std::deque<bool> answers;
    bool shiftHeld = false;

    // Convenience views of the record.
    std::vector<std::string> Notices() const;
    int Beeps() const;
};

}  // namespace kobaru::testing

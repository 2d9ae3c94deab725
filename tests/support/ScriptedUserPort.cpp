#include "support/ScriptedUserPort.h"

#include <gtest/gtest.h>

namespace kobaru::testing {

void ScriptedUserPort::Beep() { events.push_back({UserEvent::Beep, {}, {}}); }

void ScriptedUserPort::Notice(const std::string& text) {
    events.push_back({UserEvent::Notice, text, {}});
}

bool ScriptedUserPort::AskYesNo(const std::string& text, const std::string& caption) {
    events.push_back({UserEvent::Question, text, caption});
    if (answers.empty()) {
        ADD_FAILURE() << "unscripted question: " << text;
        return false;
    }
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

std::vector<std::string> ScriptedUserPort::Notices() const {
    std::vector<std::string> result;
    for (const auto& e : events)
        if (e.kind == UserEvent::Notice) result.push_back(e.text);
    return result;
}

int ScriptedUserPort::Beeps() const {
    int n = 0;
    for (const auto& e : events) n += e.kind == UserEvent::Beep;
    return n;
}

}  // namespace kobaru::testing

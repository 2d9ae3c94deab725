/*
 * Plays the user for code that beeps and shows boxes. ShowBox records each request, returns true
 * at once for a box with only an OK button, and otherwise takes the next scripted answer.
 */
#include "support/ScriptedUserPort.h"

#include <gtest/gtest.h>

namespace kobaru::testing {

void ScriptedUserPort::Beep() { events.push_back({UserEvent::Beep, {}, {}}); }

bool ScriptedUserPort::ShowBox(const MessageBoxRequest& request) {
    boxes.push_back(request);
    if (request.buttons == BoxButtons::Ok) {
        const std::string caption = request.icon == BoxIcon::Error         ? "error"
                                    : request.icon == BoxIcon::Information ? request.caption
                                                                           : "";
        events.push_back({UserEvent::Notice, request.text, caption});
        return true;
    }
    // Recorded before the script is looked at, so an unanswered question still appears in events.
    events.push_back({UserEvent::Question, request.text, request.caption});
    if (answers.empty()) {
        ADD_FAILURE() << "unscripted question: " << request.text;
        return false;
    }
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

std::vector<std::string> ScriptedUserPort::Notices() const {
    std::vector<std::string> result;
    // Error and information boxes are included, since they are recorded as Notice too.
    for (const auto& e : events)
        if (e.kind == UserEvent::Notice) result.push_back(e.text);
    return result;
}

int ScriptedUserPort::Beeps() const {
    int n = 0;
    // The comparison adds 1 for a beep and 0 for other events.
    for (const auto& e : events) n += e.kind == UserEvent::Beep;
    return n;
}

}  // namespace kobaru::testing

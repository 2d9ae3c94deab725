#include "support/gui/GuiScriptedPorts.h"

namespace kobaru::testing {

bool GuiScriptedUserPort::AskYesNo(const std::string& text, const std::string& caption) {
    events.push_back({UserEvent::Question, text, caption});
    if (answers.empty()) {
        unscripted.push_back(text);
        return false;
    }
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
}

}  // namespace kobaru::testing

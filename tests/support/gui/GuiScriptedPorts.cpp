/*
 * Lists an unanswered yes/no question in unscripted and answers no, without the GoogleTest failure
 * the base class would add; other boxes go to the base class.
 */
#include "support/gui/GuiScriptedPorts.h"

namespace kobaru::testing {

bool GuiScriptedUserPort::ShowBox(const MessageBoxRequest& request) {
    if (request.buttons == BoxButtons::YesNo && answers.empty()) {
        boxes.push_back(request);
        events.push_back({UserEvent::Question, request.text, request.caption});
        unscripted.push_back(request.text);
        return false;
    }
    return ScriptedUserPort::ShowBox(request);
}

}  // namespace kobaru::testing

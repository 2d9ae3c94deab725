/*
 * Answers questions and file dialogs from queues filled beforehand: each request is recorded
 * first, then the oldest answer is used up, and an empty queue is noted in unscripted and treated
 * as no or cancel.
 */
#include "support/GuiScriptedPorts.h"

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

std::optional<std::string> ScriptedFileDialogs::OpenFile(const FileDialogRequest& request) {
    return Next(false, request);
}

std::optional<std::string> ScriptedFileDialogs::SaveFile(const FileDialogRequest& request) {
    return Next(true, request);
}

std::optional<std::string> ScriptedFileDialogs::Next(bool save, const FileDialogRequest& request) {
    shown.push_back({save, request});
    if (answers.empty()) {
        ++unscripted;
        return std::nullopt;
    }
    // Copied before the pop destroys it. An empty optional here is a scripted cancel and does not
    // count as unscripted.
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace kobaru::testing

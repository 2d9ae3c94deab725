/*
 * Open and save dialogs both go through Next, which records the request with its kind and then
 * takes the oldest answer off the queue.
 */
#include "support/ScriptedFileDialogs.h"

#include <gtest/gtest.h>

namespace kobaru::testing {

ScriptedFileDialogs::ScriptedFileDialogs()
    : onUnscripted([](const std::string& what) { ADD_FAILURE() << what; }) {}

std::optional<std::string> ScriptedFileDialogs::OpenFile(const FileDialogRequest& request) {
    return Next("open", request);
}

std::optional<std::string> ScriptedFileDialogs::SaveFile(const FileDialogRequest& request) {
    return Next("save", request);
}

std::optional<std::string> ScriptedFileDialogs::Next(const char* kind,
                                                     const FileDialogRequest& request) {
    requests.push_back(request);
    kinds.push_back(kind);
    if (answers.empty()) {
        ++unscripted;
        // Calling an empty std::function would throw.
        if (onUnscripted)
            onUnscripted(std::string("unscripted ") + kind + " dialog: " + request.title);
        return std::nullopt;
    }
    // A scripted nullopt is used up here as a cancel and does not raise the unscripted count.
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace kobaru::testing

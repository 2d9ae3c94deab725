#pragma once
// File dialog double: answers open and save dialogs from a script and records
// each request in order. An unscripted dialog counts as cancelled, is counted
// and reported through onUnscripted (a GoogleTest failure unless a test
// program of another framework sets its own).
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ports/FileDialogs.h"

namespace kobaru::testing {

class ScriptedFileDialogs : public IFileDialogs {
public:
    ScriptedFileDialogs();
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;

    // The answer to the next dialog: a path, or nullopt for cancel.
    void Answer(std::optional<std::string> path) { answers.push_back(std::move(path)); }

    std::vector<FileDialogRequest> requests;
    std::vector<std::string> kinds;  // "open" or "save", one per request
    std::deque<std::optional<std::string>> answers;
    int unscripted = 0;
    std::function<void(const std::string& what)> onUnscripted;

private:
    std::optional<std::string> Next(const char* kind, const FileDialogRequest& request);
};

}  // namespace kobaru::testing

#pragma once
// Scripted doubles for window tests. The user port records like the core
// tests' ScriptedUserPort but notes an unscripted question instead of failing
// through GoogleTest, so a Qt test can check it; the file dialogs answer from
// a script and record every request.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "support/ScriptedUserPort.h"
#include "util/Ports.h"

namespace kobaru::testing {

class GuiScriptedUserPort final : public ScriptedUserPort {
public:
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    std::vector<std::string> unscripted;
};

class ScriptedFileDialogs final : public IFileDialogs {
public:
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;

    // The answer to the next dialog: a path, or nullopt for cancel.
    void Answer(std::optional<std::string> path) { answers.push_back(std::move(path)); }

    struct Shown {
        bool save;
        FileDialogRequest request;
    };
    std::vector<Shown> shown;
    std::deque<std::optional<std::string>> answers;
    int unscripted = 0;

private:
    std::optional<std::string> Next(bool save, const FileDialogRequest& request);
};

}  // namespace kobaru::testing

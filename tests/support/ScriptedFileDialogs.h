#pragma once
// File dialog double: answers open and save dialogs from a script and records
// each request. An unscripted dialog fails the test and counts as cancelled.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "util/Ports.h"

namespace kobaru::testing {

struct ScriptedFileDialogs : IFileDialogs {
    std::optional<std::string> OpenFile(const FileDialogRequest& r) override { return Next(r, "open"); }
    std::optional<std::string> SaveFile(const FileDialogRequest& r) override { return Next(r, "save"); }
    std::optional<std::string> Next(const FileDialogRequest& r, const std::string& kind) {
        requests.push_back(r);
        kinds.push_back(kind);
        if (answers.empty()) {
            ADD_FAILURE() << "unscripted dialog";
            return std::nullopt;
        }
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<std::optional<std::string>> answers;
    std::vector<FileDialogRequest> requests;
    std::vector<std::string> kinds;
};

}  // namespace kobaru::testing

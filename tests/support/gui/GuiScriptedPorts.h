#pragma once
// Scripted doubles for window tests. The user port records like the core
// tests' ScriptedUserPort but notes an unscripted question instead of failing
// through GoogleTest, so a Qt test can check it.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "support/QtScriptedFileDialogs.h"
#include "support/ScriptedUserPort.h"

namespace kobaru::testing {

class GuiScriptedUserPort final : public ScriptedUserPort {
public:
    bool ShowBox(const MessageBoxRequest& request) override;
    std::vector<std::string> unscripted;
};

}  // namespace kobaru::testing

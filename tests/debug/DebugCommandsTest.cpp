// What the window may do while a debug session holds the program: what a
// make refuses, and a make or a run, wait for its end with a beep and a
// notice; the rest runs. Without a session every command runs, silently.
#include <gtest/gtest.h>

#include "debug/DebugCommands.h"
#include "support/ScriptedUserPort.h"

namespace kobaru {
namespace {

using testing::ScriptedUserPort;
using testing::UserEvent;

TEST(DebugCommands, TheSessionsProgramAndProjectStayAsTheyAre) {
    const std::pair<WindowCommand, bool> cases[] = {
        {WindowCommand::Make, true},           {WindowCommand::Run, true},
        {WindowCommand::OpenProject, true},    {WindowCommand::MakeOptions, true},
        {WindowCommand::RemoveSource, true},   {WindowCommand::CleanUpFolder, true},
        {WindowCommand::ShowHelp, true},       {WindowCommand::Debug, false},
        {WindowCommand::Exit, false},          {WindowCommand::JumpToDiagnostic, false},
        {WindowCommand::OpenListEntry, false}, {WindowCommand::ResultPaneLook, false},
    };
    for (const auto& [command, refused] : cases) {
        SCOPED_TRACE(static_cast<int>(command));
        EXPECT_EQ(RefusedDuringDebugSession(command), refused);
        ScriptedUserPort user;
        EXPECT_EQ(CommandMayRunWhileDebugging(command, true, user), !refused);
        if (refused)
            EXPECT_EQ(user.events,
                      (std::vector<UserEvent>{{UserEvent::Beep, {}, {}},
                                              {UserEvent::Notice, kBusyDebuggingNotice, {}}}));
        else
            EXPECT_TRUE(user.events.empty());
        ScriptedUserPort idle;
        EXPECT_TRUE(CommandMayRunWhileDebugging(command, false, idle));
        EXPECT_TRUE(idle.events.empty());
    }
}

}  // namespace
}  // namespace kobaru

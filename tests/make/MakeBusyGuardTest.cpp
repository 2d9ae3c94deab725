// What the window may do while a make runs: the commands that would change
// what the make works with are refused with a beep and a notice, the others
// run; with no make running every command runs, silently.
#include <gtest/gtest.h>

#include "make/MakeBusyGuard.h"
#include "support/ScriptedUserPort.h"

using namespace kobaru;
using kobaru::testing::ScriptedUserPort;
using kobaru::testing::UserEvent;

namespace {

struct GuardCase {
    WindowCommand command;
    const char* name;
    bool refused;
};

const GuardCase kCases[] = {
    {WindowCommand::NewProject, "new project", true},
    {WindowCommand::OpenProject, "open project", true},
    {WindowCommand::SaveProject, "save project", true},
    {WindowCommand::MakeOptions, "make options", true},
    {WindowCommand::CommonSettings, "common settings", true},
    {WindowCommand::RegisterSource, "register a source", true},
    {WindowCommand::RemoveSource, "remove a source", true},
    {WindowCommand::RegisterEdit, "register an edit file", true},
    {WindowCommand::RemoveEdit, "remove an edit file", true},
    {WindowCommand::ReorderEntries, "drag an entry", true},
    {WindowCommand::CleanUpFolder, "clean up the folder", true},
    {WindowCommand::ShowHelp, "help into the result pane", true},
    {WindowCommand::Make, "a second make", false},
    {WindowCommand::Run, "a run", false},
    {WindowCommand::Debug, "a debugger command", false},
    {WindowCommand::Exit, "exit", false},
    {WindowCommand::OpenListEntry, "open a list entry", false},
    {WindowCommand::JumpToDiagnostic, "jump to a diagnostic", false},
    {WindowCommand::OpenProjectFolder, "open the project folder", false},
    {WindowCommand::ResultPaneLook, "result pane font", false},
    {WindowCommand::ListFont, "list font", false},
};

}  // namespace

TEST(MakeBusyGuard, RefusesWhatWouldChangeTheRunningMakeAndSaysSo) {
    for (const GuardCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RefusedDuringMake(c.command), c.refused);

        MakeState make;
        make.Running = true;
        ScriptedUserPort user;
        EXPECT_EQ(CommandMayRun(c.command, make, user), !c.refused);
        if (c.refused)
            EXPECT_EQ(user.events,
                      (std::vector<UserEvent>{{UserEvent::Beep, {}, {}},
                                              {UserEvent::Notice, kBusyMakingNotice, {}}}));
        else
            EXPECT_TRUE(user.events.empty());

        // Without a make every command runs, and nothing is said.
        make.Running = false;
        ScriptedUserPort idle;
        EXPECT_TRUE(CommandMayRun(c.command, make, idle));
        EXPECT_TRUE(idle.events.empty());
    }
}

/*
 * Checks FormCloseQuery against scripted answers and two recorded steps, one for saving the
 * project and one for saving the settings. ScriptedUserPort hands out the yes/no answers in order
 * and logs the questions, while Recorder logs the steps that were reached. The table compares the
 * returned permission to close, the questions and the steps; the last test covers a step that
 * throws.
 */
#include <gtest/gtest.h>

#include "project/CloseSequence.h"
#include "support/ScriptedUserPort.h"
#include "text/Errors.h"

using namespace kobaru;
using namespace kobaru::testing;

namespace {

struct Recorder {
    std::vector<std::string> calls;
    bool saveResult = true;
    bool failSettings = false;
    // Both closures capture this, so the Recorder has to outlive the CloseSteps it hands out.
    CloseSteps Steps() {
        return {[this] {
                    calls.push_back("save project");
                    return saveResult;
                },
                [this] {
                    calls.push_back("save settings");
                    if (failSettings) throw WriteError("/bin/kobaru.ini");
                }};
    }
};

const UserEvent kExit{UserEvent::Question, "　終了しますか？", " Kobaru "};
const UserEvent kSave{UserEvent::Question, "保存しますか？", "　プロジェクトが変更されています"};

}  // namespace

TEST(CloseSequence, EachAnswerLeadsToItsSteps) {
    struct Case {
        const char* name;
        int modified;
        // Answers in the order the questions come: {true, false} agrees to the exit and declines
        // the save, so only the settings step runs.
        std::vector<bool> answers;
        // False plays a cancelled save dialog: closing is still allowed and the settings are still
        // saved.
        bool saveResult;
        bool mayClose;
        std::vector<UserEvent> asked;
        std::vector<std::string> calls;
    } cases[] = {
        {"exit refused", 1, {false}, true, false, {kExit}, {}},
        {"unchanged project", 0, {true}, true, true, {kExit}, {"save settings"}},
        {"changed, save declined", 1, {true, false}, true, true, {kExit, kSave}, {"save settings"}},
        {"changed, saved",
         1,
         {true, true},
         true,
         true,
         {kExit, kSave},
         {"save project", "save settings"}},
        {"changed, save dialog cancelled",
         1,
         {true, true},
         false,
         true,
         {kExit, kSave},
         {"save project", "save settings"}},
        // Only the value 1 counts as changed.
        {"flag other than 1", 2, {true}, true, true, {kExit}, {"save settings"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUserPort user;
        for (bool a : c.answers) user.Answer(a);
        TProjectData p;
        p.Modified = c.modified;
        Recorder r;
        r.saveResult = c.saveResult;
        EXPECT_EQ(FormCloseQuery(p, user, r.Steps()), c.mayClose);
        EXPECT_EQ(user.events, c.asked);
        EXPECT_EQ(r.calls, c.calls);
    }
}

TEST(CloseSequence, WriteErrorLeavesTheSequence) {
    ScriptedUserPort user;
    user.Answer(true);
    TProjectData p;
    Recorder r;
    // After the yes to the exit question the settings step throws, and the exception has to reach
    // the caller instead of becoming a return value.
    r.failSettings = true;
    EXPECT_THROW(FormCloseQuery(p, user, r.Steps()), WriteError);
}

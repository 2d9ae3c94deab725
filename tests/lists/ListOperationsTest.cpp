/*
 * Checks the functions that add, remove and swap entries in a file list kept as plain strings.
 * Each call gets a list, a modified mark that starts at 0 and a scripted user port, and the tests
 * then look at all three: what the list holds, whether the mark became 1, and what the user was
 * told or asked. A call that is refused or declined has to leave both list and mark alone.
 */
#include <gtest/gtest.h>

#include "lists/ListOperations.h"
#include "support/ScriptedUserPort.h"

using namespace kobaru;
using kobaru::testing::ScriptedUserPort;
using kobaru::testing::UserEvent;
using List = std::vector<std::string>;

TEST(RegisterEntry, AppendsANewPathAndMarksTheProject) {
    ScriptedUserPort user;
    List list{"C:\\prj\\a.c"};
    int modified = 0;
    RegisterEntry(list, "C:\\prj\\b.c", true, modified, user);
    EXPECT_EQ(list, (List{"C:\\prj\\a.c", "C:\\prj\\b.c"}));
    EXPECT_EQ(modified, 1);
    EXPECT_TRUE(user.events.empty());
}

TEST(RegisterEntry, DuplicateWithoutRegardToCaseIsRefused) {
    struct Case {
        bool warn;
        std::vector<UserEvent> events;
    };
    // The entry is refused either way; warn only decides whether the user hears of it. The notice
    // quotes the path as it was offered, not as the list spells it.
    const Case cases[] = {
        {true,
         {{UserEvent::Beep, {}, {}}, {UserEvent::Notice, "C:\\Prj\\Main.C は登録済です", {}}}},
        {false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warn);
        ScriptedUserPort user;
        List list{"c:\\prj\\main.c", "x.h"};
        int modified = 0;
        RegisterEntry(list, "C:\\Prj\\Main.C", c.warn, modified, user);
        EXPECT_EQ(list, (List{"c:\\prj\\main.c", "x.h"}));
        EXPECT_EQ(modified, 0);
        EXPECT_EQ(user.events, c.events);
    }
}

// Letter case folds the way the find dialog folds it: full-width, Latin-1,
// Greek and Cyrillic letters that differ only in case are the same entry;
// only whole texts match, and kana and other characters compare exactly.
TEST(RegisterEntry, OnlyWholeTextsMatchAndCaseFoldsAsTheFindDialogFolds) {
    struct Case {
        std::string path;
        bool duplicate;
    };
    // The first two paths extend an entry or are the start of one, so a match by prefix in either
    // direction would show here.
    const Case cases[] = {
        {"/src/main.c.bak", false}, {"/src/main", false},
        {"/src/ａｂ.c", true},  // full-width Latin, the list holds "ＡＢ"
        {"/src/ÉTÉ.c", true},   // Latin-1, the list holds "été"
        {"/src/ΑΒΓ.c", true},   // Greek, the list holds "αβγ"
        {"/src/ФАЙЛ.c", true},  // Cyrillic, the list holds "файл"
        {"/src/ｱ.c", false},    // half-width kana is not "ア"
        {"/src/\xff.c", true},  // a byte that is no UTF-8 equals itself
        {"/src/\xfe.c", false},     {"/src/ａｂ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ScriptedUserPort user;
        List list{"/src/main.c", "/src/ＡＢ.c", "/src/été.c", "/src/αβγ.c",
                  "/src/файл.c", "/src/ア.c",   "/src/\xff.c"};
        // RegisterEntry changes the list in place, so a copy is needed to compare with.
        const List before = list;
        int modified = 0;
        RegisterEntry(list, c.path, true, modified, user);
        if (c.duplicate) {
            EXPECT_EQ(list, before);
            EXPECT_EQ(modified, 0);
            EXPECT_EQ(user.Notices(), std::vector<std::string>{c.path + " は登録済です"});
        } else {
            EXPECT_EQ(list.size(), before.size() + 1);
            EXPECT_EQ(modified, 1);
            EXPECT_TRUE(user.events.empty());
        }
    }
}

TEST(RemoveSelectedEntry, YesRemovesNoKeeps) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        ScriptedUserPort user;
        // The answer has to be set before the call, because the question is asked while
        // RemoveSelectedEntry runs.
        user.Answer(yes);
        List list{"a.c", "b.c", "c.c"};
        int modified = 0;
        EXPECT_EQ(RemoveSelectedEntry(list, 1, modified, user), yes);
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(list, (yes ? List{"a.c", "c.c"} : List{"a.c", "b.c", "c.c"}));
        EXPECT_EQ(modified, yes ? 1 : 0);
        EXPECT_EQ(user.events,
                  (std::vector<UserEvent>{
                      {UserEvent::Question, "[ b.c ] をリストから削除しますか", " 削除確認！"}}));
    }
}

TEST(RemoveSelectedEntry, NothingSelectedBeepsAndAsksToSelect) {
    // -1 lies before the first row and 2 is one past the last row of a two-entry list. All three
    // values get the same beep and notice, and no question is asked.
    for (const int selected : {-1, 2, 99}) {
        SCOPED_TRACE(selected);
        ScriptedUserPort user;
        List list{"a.c", "b.c"};
        int modified = 0;
        EXPECT_FALSE(RemoveSelectedEntry(list, selected, modified, user));
        EXPECT_EQ(list, (List{"a.c", "b.c"}));
        EXPECT_EQ(modified, 0);
        EXPECT_EQ(user.events,
                  (std::vector<UserEvent>{
                      {UserEvent::Beep, {}, {}},
                      {UserEvent::Notice, " 削除するファイルを選択してください", {}}}));
    }
}

TEST(ExchangeEntries, SwapsOnlyTheTwoEntries) {
    ScriptedUserPort user;
    List list{"a", "b", "c", "d"};
    int modified = 0;
    EXPECT_TRUE(ExchangeEntries(list, 0, 3, modified, user));
    // A swap, not a move: moving the first entry to the end would give b, c, d, a.
    EXPECT_EQ(list, (List{"d", "b", "c", "a"}));
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(user.events, (std::vector<UserEvent>{{UserEvent::Beep, {}, {}}}));
}

TEST(ExchangeEntries, SameRowOrRowOutsideTheListChangesNothing) {
    // In turn: a row dropped on itself, a target one past the last row 3, a target before the
    // first row, and a source before it. Unlike a removal without a selection, these stay silent.
    const std::pair<int, int> drops[] = {{2, 2}, {1, 4}, {1, -1}, {-1, 0}};
    for (const auto& [source, target] : drops) {
        SCOPED_TRACE(std::to_string(source) + "->" + std::to_string(target));
        ScriptedUserPort user;
        List list{"a", "b", "c", "d"};
        int modified = 0;
        EXPECT_FALSE(ExchangeEntries(list, source, target, modified, user));
        EXPECT_EQ(list, (List{"a", "b", "c", "d"}));
        EXPECT_EQ(modified, 0);
        EXPECT_TRUE(user.events.empty());
    }
}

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

TEST(RegisterEntry, OnlyWholeTextsMatchAndNonAsciiLettersAreCompared) {
    ScriptedUserPort user;
    List list{"/src/main.c", "/src/ＡＢ.c"};
    int modified = 0;
    RegisterEntry(list, "/src/main.c.bak", true, modified, user);
    RegisterEntry(list, "/src/main", true, modified, user);
    RegisterEntry(list, "/src/ａｂ.c", true, modified, user);
    EXPECT_EQ(list,
              (List{"/src/main.c", "/src/ＡＢ.c", "/src/main.c.bak", "/src/main", "/src/ａｂ.c"}));
    EXPECT_EQ(modified, 1);
    EXPECT_TRUE(user.events.empty());
}

TEST(RemoveSelectedEntry, YesRemovesNoKeeps) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        ScriptedUserPort user;
        user.Answer(yes);
        List list{"a.c", "b.c", "c.c"};
        int modified = 0;
        EXPECT_EQ(RemoveSelectedEntry(list, 1, modified, user), yes);
        EXPECT_EQ(list, (yes ? List{"a.c", "c.c"} : List{"a.c", "b.c", "c.c"}));
        EXPECT_EQ(modified, yes ? 1 : 0);
        EXPECT_EQ(user.events,
                  (std::vector<UserEvent>{
                      {UserEvent::Question, "[ b.c ] をリストから削除しますか", " 削除確認！"}}));
    }
}

TEST(RemoveSelectedEntry, NothingSelectedBeepsAndAsksToSelect) {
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
    EXPECT_EQ(list, (List{"d", "b", "c", "a"}));
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(user.events, (std::vector<UserEvent>{{UserEvent::Beep, {}, {}}}));
}

TEST(ExchangeEntries, SameRowOrRowOutsideTheListChangesNothing) {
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

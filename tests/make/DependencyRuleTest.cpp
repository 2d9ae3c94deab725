#include <gtest/gtest.h>

#include "make/DependencyRule.h"

using namespace kobaru;
using Names = std::vector<std::string>;

namespace {

struct RuleCase {
    const char* what;
    std::string text;
    Names names;
};

class ReadsRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ReadsRules, GivesThePrerequisitesInOrder) {
    const auto parsed = ParseDependencyRule(GetParam().text);
    ASSERT_TRUE(parsed.has_value()) << GetParam().what;
    EXPECT_EQ(*parsed, GetParam().names) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    DependencyRule, ReadsRules,
    ::testing::Values(
        RuleCase{"one line", "main.obj: main.c sample.h\n", {"main.c", "sample.h"}},
        RuleCase{"continued lines, as GCC writes long rules",
                 "main.obj: main.c \\\n /usr/include/a.h \\\n  b.h\n",
                 {"main.c", "/usr/include/a.h", "b.h"}},
        RuleCase{"escaped blanks, hash and dollar",
                 "my\\ prj/main.obj: my\\ prj/main.c in\\ c/x\\ h.h a\\#b.h c$$d.h\n",
                 {"my prj/main.c", "in c/x h.h", "a#b.h", "c$d.h"}},
        RuleCase{"CR LF line ends and tabs", "a.obj:\ta.c\r\n", {"a.c"}},
        RuleCase{"no final line break", "a.obj: a.c", {"a.c"}},
        RuleCase{
            "phony rules after the first add nothing", "a.obj: a.c b.h\n\nb.h:\n", {"a.c", "b.h"}},
        RuleCase{"a colon inside a name is no separator", "a.obj: x:y.h a.c\n", {"x:y.h", "a.c"}},
        RuleCase{"comments and blank lines are skipped",
                 "# made by asmsh\n\nstart.obj: start.src\n",
                 {"start.src"}}),
    [](const auto& test) { return "case" + std::to_string(test.index); });

TEST(DependencyRule, TextThatProvesNothingIsRefused) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"blank lines only", "\n\n"},
        {"target without prerequisites", "main.obj:\n"},
        {"cut short before the colon", "main.obj main.c"},
        {"a line that is no rule after a good one", "a.obj: a.c\nrubbish here\n"},
        {"colon first", ": a.c\n"},
        {"binary", std::string("a.obj: a.c\0\x01\x02", 13)},
    };
    for (const auto& [what, text] : cases)
        EXPECT_FALSE(ParseDependencyRule(text).has_value()) << what;
}

}  // namespace

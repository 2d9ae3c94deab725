/*
 * Checks how the text of a make dependency rule becomes a list of prerequisite names, or no value
 * at all when the text cannot be relied on. A table of small rules covers separators, escapes and
 * continued lines one at a time. A second test reads whole texts in the form of GCC and the GNU
 * assembler, both compared with one shared list of odd header names. The last test holds the texts
 * that must be refused.
 */
#include <gtest/gtest.h>

#include "make/DependencyRule.h"

using namespace kobaru;
using Names = std::vector<std::string>;

namespace {

// One row of the table: the text to parse and the names expected from it, in order. The
// description is printed when the row fails.
struct RuleCase {
    const char* what;
    std::string text;
    Names names;
};

class ReadsRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ReadsRules, GivesThePrerequisitesInOrder) {
    const auto parsed = ParseDependencyRule(GetParam().text);
    // Must be an ASSERT: the next line dereferences the result, which is undefined when it holds
    // no value.
    ASSERT_TRUE(parsed.has_value()) << GetParam().what;
    EXPECT_EQ(*parsed, GetParam().names) << GetParam().what;
}

// Worked escapes: three backslashes and a blank give one backslash and a blank inside the name,
// five give two, while two give one backslash and end the name there. Before a line break, three
// backslashes leave one, which then escapes the blank that the break turns into, so the parts join
// as "a b.h". Tests are named by index because the descriptions hold blanks, which gtest does not
// accept in a parameter name.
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
        RuleCase{"a colon inside a name is no separator",
                 R"(C:\prj\a.obj: x:y.h a.c C:\sh\x.h)",
                 {"x:y.h", "a.c", R"(C:\sh\x.h)"}},
        RuleCase{"comments and blank lines are skipped",
                 "# made by asmsh\n\nstart.obj: start.src\n",
                 {"start.src"}},
        RuleCase{"2n+1 backslashes before a blank are n and the blank, 2n are n and the end",
                 R"(a.obj: a\\\ b.h c\\\\\ d.h e\\ f.h g\ )",
                 {R"(a\ b.h)", R"(c\\ d.h)", R"(e\)", "f.h", R"(g\)"}},
        RuleCase{"backslashes before other characters",
                 R"(a.obj: sh\x.h a\\b.h a\\\#b.h c\:d.h e\\\|f.h a\$$b.h)",
                 {R"(sh\x.h)", R"(a\\b.h)", R"(a\#b.h)", "c:d.h", R"(e\|f.h)", R"(a\$b.h)"}},
        RuleCase{"continued lines: the backslashes before the break are halved",
                 "a.obj: a\\\\\\\n b.h c   \\\r\n  d.h \\\n\\\n\te.h\n",
                 {"a b.h", "c", "d.h", "e.h"}},
        RuleCase{"several targets, and names that start with ./",
                 R"(./a.obj b\ c.obj: ./a.c .//b.h ./)",
                 {"a.c", "b.h", "./"}},
        RuleCase{"white space other than blanks starts no name but stays inside one",
                 "a.obj:\v a.c\fx.h \vb.h\r\n",
                 {"a.c\fx.h", "b.h"}},
        RuleCase{"the command lines of a rule name nothing",
                 "a.obj: a.c\n\techo b.h: c.h \\\n  d.h: e.h\nf.h:\n",
                 {"a.c"}}),
    [](const auto& test) { return "case" + std::to_string(test.index); });

// Headers with odd names, and the dependency files that GCC 12's -MD
// (sh4-linux-gnu-gcc -MD -MQ "my main.obj") and GNU as's --MD wrote for a
// source that includes them all, byte for byte.
const Names kOddHeaders = {"a b.h",     R"(a\ b.h)", R"(a\\ b.h)", "a#b.h",    R"(a\#b.h)", "a$b.h",
                           R"(a\$b.h)", "x:y.h",     "a\tt.h",     R"(a\b.h)", "a;b.h",     "a=b.h",
                           "a|b.h",     " lead.h",   R"(bs\ )",    "é x.h"};

TEST(DependencyRule, ReadsTheNamesTheToolsWrite) {
    // The tab and line breaks sit in ordinary literals between the raw ones, since a raw string
    // would keep "\t" and "\n" as two characters each.
    const std::string gcc =
        R"(my\ main.obj: my\ main.c /usr/sh4-linux-gnu/include/stdc-predef.h a\ b.h \)"
        "\n"
        R"( a\\\ b.h a\\\\\ b.h a\#b.h a\\#b.h a$$b.h a\$$b.h x:y.h a\)"
        "\t"
        R"(t.h a\b.h \)"
        "\n"
        R"( a;b.h a=b.h a|b.h \ lead.h bs\\\  é\ x.h)"
        "\n";
    // GCC lists the source and its predefined header first, then the headers in the order of the
    // shared list.
    Names fromGcc = {"my main.c", "/usr/sh4-linux-gnu/include/stdc-predef.h"};
    fromGcc.insert(fromGcc.end(), kOddHeaders.begin(), kOddHeaders.end());
    EXPECT_EQ(ParseDependencyRule(gcc), fromGcc);

    // The assembler writes "#" as it is, and names the files the other way
    // round. It would write a\#b.h as the same bytes GCC writes for a#b.h.
    const std::string as = R"(my\ start.obj: é\ x.h bs\\\  \ lead.h a|b.h a=b.h a;b.h a\b.h a\)"
                           "\t"
                           R"(t.h \)"
                           "\n"
                           R"( x:y.h a\$$b.h a$$b.h a#b.h a\\\\\ b.h a\\\ b.h a\ b.h my\ start.src)"
                           "\n";
    Names fromAs(kOddHeaders.rbegin(), kOddHeaders.rend());
    // The assembler text above leaves this header out, so the expected list must drop it as well.
    // The source follows the reversed headers as the last name.
    std::erase(fromAs, R"(a\#b.h)");
    fromAs.push_back("my start.src");
    EXPECT_EQ(ParseDependencyRule(as), fromAs);
}

TEST(DependencyRule, TextThatProvesNothingIsRefused) {
    // Refusal is all or nothing: a good first rule does not save a text with a bad line after it.
    // The binary case passes its length, 10 characters plus 3 control bytes, because a string
    // built without it would end at the NUL and leave the valid rule "a.obj: a.c". A dollar counts
    // as a character only when doubled, so a single one is refused wherever it stands.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"blank lines only", "\n\n"},
        {"target without prerequisites", "main.obj:\n"},
        {"cut short before the colon", "main.obj main.c"},
        {"a line that is no rule after a good one", "a.obj: a.c\nrubbish here\n"},
        {"colon first", ": a.c\n"},
        {"binary", std::string("a.obj: a.c\0\x01\x02", 13)},
        {"a make variable", "a.obj: a.c $(INC)/b.h\n"},
        {"a one-letter make variable", "a.obj: a.c $Ob.h\n"},
        {"a dollar at the end", "a.obj: a.c$\n"},
        {"a command before any rule", "\ta.obj: a.c\n"},
    };
    for (const auto& [what, text] : cases)
        EXPECT_FALSE(ParseDependencyRule(text).has_value()) << what;
}

}  // namespace

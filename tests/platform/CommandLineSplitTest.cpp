/*
 * Checks the splitting of command lines into arguments and the joining of arguments into text.
 * SplitCommandLine reads the first word by a program name rule in which backslashes are literal,
 * while SplitArguments covers text without a program name, where backslashes can escape quotes.
 * JoinArguments is held to being the inverse of SplitArguments.
 */
#include <gtest/gtest.h>

#include "platform/CommandLineSplit.h"

using namespace kobaru;
using Args = std::vector<std::string>;

TEST(SplitCommandLine, ToolLinesKeepTheCompilerOptionsTogether) {
    // The whole quoted part is one argument and keeps its leading blank.
    EXPECT_EQ(SplitCommandLine("C:\\SH\\BIN\\SHC.exe \" -cpu=sh2 -code=machinecode -optimize=1 "
                               "-nolist C:\\work\\prj1\\main.c\""),
              (Args{"C:\\SH\\BIN\\SHC.exe",
                    " -cpu=sh2 -code=machinecode -optimize=1 -nolist C:\\work\\prj1\\main.c"}));
    // The two blanks before -library separate once and give no empty argument between them.
    EXPECT_EQ(
        SplitCommandLine("/opt/sh/bin/lnk main start prj1  -library=/l/x.lib -output=/w/p"),
        (Args{"/opt/sh/bin/lnk", "main", "start", "prj1", "-library=/l/x.lib", "-output=/w/p"}));
    EXPECT_EQ(SplitCommandLine("C:\\\\asmsh C:\\w\\s.src -cpu=sh2"),
              (Args{"C:\\\\asmsh", "C:\\w\\s.src", "-cpu=sh2"}));
}

TEST(SplitCommandLine, ProgramNameRule) {
    struct Case {
        const char* line;
        Args args;
    };
    // There is always a program name, even an empty one: "" gives one empty string, and in " lead
    // x" the first blank ends an empty name. Quotes may open in the middle of a word, so a"b c"d
    // is the single name ab cd.
    const Case cases[] = {
        {"", {""}},
        {"prog", {"prog"}},
        {"\"C:\\Program Files\\x.exe\" a", {"C:\\Program Files\\x.exe", "a"}},
        {"C:\\Program Files\\x.exe a", {"C:\\Program", "Files\\x.exe", "a"}},
        // Backslashes are literal in the program name, even before a quote.
        {"C:\\dir\\\"x y\" z", {"C:\\dir\\x y", "z"}},
        {"a\"b c\"d e", {"ab cd", "e"}},
        {" lead x", {"", "lead", "x"}},
        {"prog\targ", {"prog", "arg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitCommandLine(c.line), c.args);
    }
}

TEST(SplitArguments, QuotesAndBackslashes) {
    struct Case {
        const char* text;
        Args args;
    };
    // Backslashes count only before a quote, where each pair gives one. Three before a quote give
    // one backslash and a literal quote; four give two backslashes, and the quote opens or closes
    // quoting. A doubled quote inside quotes gives one quote and quoting goes on, so a"b"" c d
    // stays one argument.
    const Case cases[] = {
        {"", {}},
        {" \t ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"\"a b\" c", {"a b", "c"}},
        {"\"\"", {""}},
        {"x \"\" y", {"x", "", "y"}},
        {"a\"b c\"d", {"ab cd"}},
        // From the runtime's documented table.
        {"\"abc\" d e", {"abc", "d", "e"}},
        {"a\\\\b d\"e f\"g h", {"a\\\\b", "de fg", "h"}},
        {"a\\\\\\\"b c d", {"a\\\"b", "c", "d"}},
        {"a\\\\\\\\\"b c\" d e", {"a\\\\b c", "d", "e"}},
        {"a\"b\"\" c d", {"ab\" c d"}},
        // Backslashes at the end or before other characters stay as they are.
        {"C:\\dir\\ x\\", {"C:\\dir\\", "x\\"}},
        {"\\\"", {"\""}},
        {"\"unclosed quote", {"unclosed quote"}},
        {"\"a\"\"\"b\"", {"a\"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitArguments(c.text), c.args);
    }
}

// The parameter text the shell start hands over splits back into exactly
// the arguments it was made of.
TEST(JoinArguments, SplitsBackIntoTheSameArguments) {
    // These are the arguments that plain joining with blanks would lose or change: empty ones,
    // blanks and tabs, quotes, and backslashes at the end. An argument ending in two backslashes
    // that needs quotes must have them doubled, or the closing quote would halve them.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"/jl=12", "C:\\work\\main.c"},
        {"C:\\my work\\a b.c", "tab\there"},
        {"", "empty", ""},
        {"\"q\"", "x\\\"y", "a\\\\\"b"},
        {"tail\\", "tail two\\\\", "\\\\server\\share\\x y"},
        {"\"", "\\", "\"\""},
    };
    for (const auto& args : cases) {
        const std::string text = JoinArguments(args);
        SCOPED_TRACE(text);
        EXPECT_EQ(SplitArguments(text), args);
    }
    // Plain arguments are written as they are.
    EXPECT_EQ(JoinArguments({"/jl=12", "C:\\work\\main.c"}), "/jl=12 C:\\work\\main.c");
    // An empty argument is written as a pair of quotes, since it would vanish on splitting
    // otherwise.
    EXPECT_EQ(JoinArguments({"a b", ""}), "\"a b\" \"\"");
}

#include <gtest/gtest.h>

#include "diag/DiagnosticParser.h"

using namespace kobaru;

namespace {

struct ParseCase {
    std::string line;
    int result;
    std::string fileName;
};

void Check(const ParseCase& c) {
    SCOPED_TRACE("line: [" + c.line + "]");
    const ParsedDiagnostic p = ParseDiagnosticLine(c.line);
    EXPECT_EQ(p.result, c.result);
    EXPECT_EQ(p.fileName, c.fileName);
}

}  // namespace

TEST(ParseDiagnosticLine, Examples) {
    const ParseCase cases[] = {
        {"main.c(12): message", 12, "main.c"},
        {"   C:\\work\\prj1\\main.c(7) : message", 7, "C:\\work\\prj1\\main.c"},
        {"sub.c(0012) text: message", 12, "sub.c"},
        {"(3):x", 3, ""},
        {"** 3 messages", kDiagnosticWithoutPlace, ""},
        {"(0) message", kDiagnosticWithoutPlace, ""},
        {"Options (a) set: x", kNoDiagnostic, ""},
        {"main.c(12) message", kNoDiagnostic, ""},
        {"main.c(12x): message", kNoDiagnostic, ""},
        {"main.c( 12): message", kNoDiagnostic, ""},
        {"main.c(1234567890123456): message", kNoDiagnostic, ""},
        {"**error(5): x", 5, "**error"},
    };
    for (const ParseCase& c : cases) Check(c);
}

TEST(ParseDiagnosticLine, PrefixesSpacesAndSearchOrder) {
    const ParseCase cases[] = {
        // "(0)" without the space after it is a place: line 0, empty name.
        {"(0):x", 0, ""},
        // The prefixes count only at the very start of the line.
        {" ** 3 messages", kNoDiagnostic, ""},
        {"**", kNoDiagnostic, ""},
        {"** ", kDiagnosticWithoutPlace, ""},
        {"(0) ", kDiagnosticWithoutPlace, ""},
        // Only spaces are skipped: a tab stays part of the name.
        {"\tmain.c(4): x", 4, "\tmain.c"},
        {"  \t a.c(4): x", 4, "\t a.c"},
        // The first "(" decides; a later well-formed one does not help.
        {"f(x) main.c(4): y", kNoDiagnostic, ""},
        // The colon may come anywhere after ")", also right at the end.
        {"a.c(1):", 1, "a.c"},
        {"a.c(1) x y z :", 1, "a.c"},
        // A colon before the parenthesis does not count.
        {"C:\\a.c(9) no colon", kNoDiagnostic, ""},
        {"a.c(9", kNoDiagnostic, ""},
        {"a.c(", kNoDiagnostic, ""},
        {"", kNoDiagnostic, ""},
        {"     ", kNoDiagnostic, ""},
        {"no parenthesis: here", kNoDiagnostic, ""},
        // Japanese names are kept whole.
        {"C:\\作業\\表示.c(10): 警告", 10, "C:\\作業\\表示.c"},
        {"/home/ユーザ/（全角）.c(3): x", 3, "/home/ユーザ/（全角）.c"},
    };
    for (const ParseCase& c : cases) Check(c);
}

TEST(ParseDiagnosticLine, DigitCountsAndLargeNumbers) {
    const ParseCase cases[] = {
        {"a.c(123456789012345): x", 2147483647, "a.c"},  // 15 digits: accepted, capped
        {"a.c(2147483647): x", 2147483647, "a.c"},
        {"a.c(2147483648): x", 2147483647, "a.c"},
        {"a.c(000000000000001): x", 1, "a.c"},            // 15 digits with leading zeros
        {"a.c(0000000000000001): x", kNoDiagnostic, ""},  // 16 digits
        {"a.c(12345678901234567890123): x", kNoDiagnostic, ""},
        {"a.c(0): x", 0, "a.c"},
    };
    for (const ParseCase& c : cases) Check(c);
}

TEST(ParseDiagnosticLine, LongLinesAreExaminedWhole) {
    // A name of 300 characters and a colon beyond the 259th: recognised, the
    // name returned whole.
    const std::string name = "/" + std::string(299, 'd');
    Check({name + "(42): " + std::string(500, 'm'), 42, name});
    Check({std::string(400, ' ') + "x.c(1) " + std::string(300, 'y') + ":", 1, "x.c"});
    Check({std::string(1000, 'z'), kNoDiagnostic, ""});
}

/*
 * Checks how an editor's parameter template is turned into one text by ExpandEditorArguments and
 * into separate arguments by EditorArgumentList. %F or %f gives the file name and %L or %l the
 * line, and the last parameter chooses the quoting. Both functions return an optional that is
 * empty when the expanded parameters are too long, which differs from a valid but empty result.
 */
#include <gtest/gtest.h>

#include "diag/EditorArguments.h"

using namespace kobaru;

namespace {
// Values for the last parameter. False puts quotes around each file name, true puts one pair
// around the entire expansion, so "%F+%L" becomes a single quoted piece.
constexpr bool kStandard = false;
constexpr bool kMifes = true;
const char* const kMain = "C:\\work\\prj1\\main.c";
}  // namespace

TEST(ExpandEditorArguments, ModesAndPlaceholders) {
    struct Case {
        bool mifes;
        const char* tmpl;
        const char* file;
        // A negative line is written as 0, so -5 with "+%L" gives "+0".
        int line;
        // Unknown pairs such as %x, and also %%, are copied as they stand, while a lone % at the
        // end is dropped.
        const char* expected;
    };
    const Case cases[] = {
        {kStandard, "%F", kMain, 12, "\"C:\\work\\prj1\\main.c\""},
        {kStandard, "/jl=%L %F", kMain, 12, "/jl=12 \"C:\\work\\prj1\\main.c\""},
        {kMifes, "%F+%L", kMain, 12, "\"C:\\work\\prj1\\main.c+12\""},
        {kMifes, "%F(%L)", kMain, 12, "\"C:\\work\\prj1\\main.c(12)\""},
        // Hidemaru quotes like standard; the caller has lowered 12 to 11.
        {kStandard, "/k%L %F", kMain, 11, "/k11 \"C:\\work\\prj1\\main.c\""},
        {kStandard, "%f:%l", "a.c", 7, "\"a.c\":7"},
        {kStandard, "%L", "a.c", 7, "7"},
        {kStandard, "-n%L %F %", "a.c", 0, "-n0 \"a.c\" "},
        {kStandard, "%", "a.c", 3, ""},
        {kStandard, "100%% %x %Fz", "a.c", 3, "100%% %x \"a.c\"z"},
        {kStandard, "", "a.c", 3, ""},
        {kMifes, "", "a.c", 3, "\"\""},
        {kMifes, "%L%", "a.c", 3, "\"3\""},
        {kStandard, "%F", "", 3, "\"\""},
        {kStandard, "+%L", "a.c", -5, "+0"},
        {kStandard, "+%L", "a.c", 2147483647, "+2147483647"},
        {kStandard, "%F", "/home/ユーザ/表示.c", 1, "\"/home/ユーザ/表示.c\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tmpl) + " / " + c.file);
        // A refused expansion is an empty optional, so it fails even in the rows that expect empty
        // text.
        EXPECT_EQ(ExpandEditorArguments(c.tmpl, c.file, c.line, c.mifes), std::string(c.expected));
    }
}

TEST(ExpandEditorArguments, TemplateIsCutAt79Bytes) {
    // 77 padding characters, then "%F": the placeholder fits whole.
    const std::string fits = std::string(77, 'a') + "%F";
    // The limit counts the template and not its result: 77 + 2 is 79 bytes, though the expansion
    // is 80.
    EXPECT_EQ(ExpandEditorArguments(fits, "x", 1, kStandard), std::string(77, 'a') + "\"x\"");
    // One more padding character: only "%" is left at the end, and is dropped.
    const std::string cut = std::string(78, 'a') + "%F";
    EXPECT_EQ(ExpandEditorArguments(cut, "x", 1, kStandard), std::string(78, 'a'));
    // A three-byte character across the limit is dropped whole.
    const std::string wide = std::string(77, 'a') + "表";
    // 77 + 3 is 80 bytes, one too many; a cut at exactly 79 would leave two bytes of a broken
    // character.
    EXPECT_EQ(ExpandEditorArguments(wide, "x", 1, kStandard), std::string(77, 'a'));
}

TEST(ExpandEditorArguments, ParametersOver1023BytesAreRefused) {
    // Standard "%F" adds two quotes: 1021 + 2 = 1023 fits, 1022 + 2 does not.
    EXPECT_EQ(ExpandEditorArguments("%F", std::string(1021, 'n'), 1, kStandard)->size(), 1023u);
    EXPECT_FALSE(ExpandEditorArguments("%F", std::string(1022, 'n'), 1, kStandard));
    // The list is refused at the same length as the text, although its one argument would carry no
    // quotes.
    EXPECT_FALSE(EditorArgumentList("%F", std::string(1022, 'n'), 1, kStandard));
    // The limit applies to the sum: 600 + 1 + 600 and one pair of quotes make 1203 bytes.
    EXPECT_FALSE(ExpandEditorArguments("%F %F", std::string(600, 'n'), 1, kMifes));
}

TEST(EditorArgumentList, SplitsLikeTheParameterText) {
    using Args = std::vector<std::string>;
    EXPECT_EQ(EditorArgumentList("/jl=%L %F", "/w/a b.c", 12, kStandard),
              (Args{"/jl=12", "/w/a b.c"}));
    EXPECT_EQ(EditorArgumentList("%F+%L", "/w/a b.c", 12, kMifes), (Args{"/w/a b.c+12"}));
    EXPECT_EQ(EditorArgumentList("%L", "/w/a.c", 3, kStandard), (Args{"3"}));
    // Runs of blanks in the template produce no empty arguments.
    EXPECT_EQ(EditorArgumentList("  -x   %F  ", "a.c", 3, kStandard), (Args{"-x", "a.c"}));
    EXPECT_EQ(EditorArgumentList("", "a.c", 3, kStandard), (Args{}));
}

TEST(EditorArgumentList, FileNameFromToolOutputStaysOneLiteralArgument) {
    using Args = std::vector<std::string>;
    const std::string hostile[] = {
        "a\" -exec=evil \"b.c",  // quotes that would close and reopen
        "$(touch pwned).c",      // shell substitution
        "x.c; rm -rf ~",         // command separator and blanks
        "`id`.c",                // backticks
        "trailing\\",            // a backslash before the closing quote
        "q\\\"uote \\\\\" x",    // backslash runs and quotes mixed
        "tab\there",
    };
    // The name must come back byte for byte inside one argument, whether it stands alone, follows
    // another argument, or has text joined to its end or its front.
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        EXPECT_EQ(EditorArgumentList("%F", name, 1, kStandard), (Args{name}));
        EXPECT_EQ(EditorArgumentList("-n%L %F", name, 5, kStandard), (Args{"-n5", name}));
        EXPECT_EQ(EditorArgumentList("%F+%L", name, 5, kMifes), (Args{name + "+5"}));
        EXPECT_EQ(EditorArgumentList("--open=%F", name, 5, kStandard), (Args{"--open=" + name}));
    }
}

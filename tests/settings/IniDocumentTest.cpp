/*
 * Checks an INI document held in memory: its text is split into lines, looked up by section and
 * key, changed by the write calls and put together again by Serialize. Reading goes through Find,
 * which tells a missing key from an empty value, and the typed reads fall back to the caller's
 * default. Section and key names are compared without regard to case. Changes touch single lines,
 * so most tests compare the complete serialized bytes, line ends included.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "settings/IniDocument.h"

using namespace kobaru;

namespace {

// Every reading rule in one small file: blanks, quotes, "=" inside values,
// keys without "=", duplicate keys and sections, lines before any section.
const char* const kReadFixture[] = {
    "Orphan=before any section",
    "[Main]",
    "Plain=value",
    "  Spaced \t=   value with inner  blanks \t ",
    "Quoted=  \"  keep inner  \"  ",
    "OneQuote=\"abc",
    "Inner=a\"b\"c",
    "DoubleQuoted=\"\"x\"\"",
    "Single=  '  keep  '  ",
    "OneSingle='abc",
    "MixedQuotes='abc\"",
    "SingleInDouble=\"'x'\"",
    "Eq=a=b=c",
    "Empty=",
    "NoEquals",
    "Dup=first",
    "dup=second",
    "  [ Other ]  trailing text",
    "plain=other",
    "[main]",
    "Late=in a second section of the same name",
};

// Puts the same terminator after every line, the last one too, so the three variants of the text
// differ in nothing but their line ends.
std::string Join(const char* eol) {
    std::string text;
    for (const char* line : kReadFixture) text.append(line).append(eol);
    return text;
}

// In expected, nullopt means that the key is not found, while an empty string means that it is
// there with nothing after the "=".
struct ReadCase {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

// One pair of matching outer quotes is removed and no more: ""x"" reads as "x" with its inner
// quotes, and 'abc" stays whole because the two ends differ. Of duplicate keys the first counts,
// and a second section of the same name is not searched, so "Late" is not found. "NoEquals" is no
// key at all.
const ReadCase kReadCases[] = {
    {"Main", "Plain", "value"},
    {"MAIN", "plain", "value"},
    {"Main", "Spaced", "value with inner  blanks"},
    {"Main", "Quoted", "  keep inner  "},
    {"Main", "OneQuote", "\"abc"},
    {"Main", "Inner", "a\"b\"c"},
    {"Main", "DoubleQuoted", "\"x\""},
    {"Main", "Single", "  keep  "},
    {"Main", "OneSingle", "'abc"},
    {"Main", "MixedQuotes", "'abc\""},
    {"Main", "SingleInDouble", "'x'"},
    {"Main", "Eq", "a=b=c"},
    {"Main", "Empty", ""},
    {"Main", "NoEquals", std::nullopt},
    {"Main", "Dup", "first"},
    {"Main", "Late", std::nullopt},
    {"other", "PLAIN", "other"},
    {"Other", "Orphan", std::nullopt},
    {"", "Orphan", std::nullopt},
    {"Missing", "Plain", std::nullopt},
};

}  // namespace

// CR alone ends a line too, as when Windows reads an INI file.
TEST(IniDocumentRead, RulesHoldForCrLfLfOnlyAndCrOnlyFiles) {
    // The same table of expected values serves all three line ends, so a rule that holds for one
    // of them only fails here under its label.
    for (const std::string eol : {"\r\n", "\n", "\r"}) {
        const IniDocument doc(Join(eol.c_str()));
        for (const auto& c : kReadCases) {
            SCOPED_TRACE(std::string(c.section) + "/" + c.key +
                         (eol == "\r\n" ? " CRLF"
                          : eol == "\n" ? " LF"
                                        : " CR"));
            EXPECT_EQ(doc.Find(c.section, c.key), c.expected);
        }
    }
}

// A lone CR inside what would have been one line ends it: no value read
// ever holds a CR (which would make every later save fail).
TEST(IniDocumentRead, ALoneCrEndsALineAndNoValueHoldsOne) {
    // The odd runs split as follows: after y, the first CR ends the line and the CR LF ends an
    // empty one; after z, the LF ends the line and the next CR ends an empty one.
    const IniDocument doc("[S]\r\nA=x\rB=y\r\r\nC=z\n\r[T]\rD=w");
    EXPECT_EQ(doc.Find("S", "A"), "x");
    EXPECT_EQ(doc.Find("S", "B"), "y");
    EXPECT_EQ(doc.Find("S", "C"), "z");
    EXPECT_EQ(doc.Find("T", "D"), "w");
    IniDocument copy = doc;
    copy.WriteString("S", "A", copy.ReadString("S", "A", ""));  // does not throw
    // Only the rewritten line A gets CR LF in place of its lone CR; every other terminator, mixed
    // as they are, is written back as read.
    EXPECT_EQ(copy.Serialize(), "[S]\r\nA=x\r\nB=y\r\r\nC=z\n\r[T]\rD=w");
}

// Windows returns a default text without its trailing blanks; a value read
// from the file keeps its own rules.
TEST(IniDocumentRead, ADefaultLosesItsTrailingBlanks) {
    // A exists and keeps the blanks inside its quotes, B does not exist. The last check passes a
    // default that has trailing blanks too, to show that the trimming touches the default and not
    // the stored value.
    const IniDocument doc("[S]\nA=\"  v  \"\n");
    EXPECT_EQ(doc.ReadString("S", "B", "  dflt  "), "  dflt");
    EXPECT_EQ(doc.ReadString("S", "B", "dflt \t "), "dflt");
    EXPECT_EQ(doc.ReadString("S", "B", "   "), "");
    EXPECT_EQ(doc.ReadString("S", "A", "  dflt  "), "  v  ");
}

// A UTF-8 byte order mark at the start does not hide the first section; it
// stays at the start when the file is written back.
TEST(IniDocumentRead, AByteOrderMarkIsSkippedAndKept) {
    const std::string bom = "\xEF\xBB\xBF";
    // The first line must be seen as [Position] even though three bytes stand before it; otherwise
    // Top would lie outside any section and read as 0.
    IniDocument doc(bom + "[Position]\r\nTop=12\r\n", CodePage::Utf8);
    EXPECT_EQ(doc.ReadInteger("Position", "Top", 0), 12);
    EXPECT_EQ(doc.Serialize(), bom + "[Position]\r\nTop=12\r\n");
    doc.WriteInteger("Position", "Top", 5);
    doc.WriteInteger("Font", "Size", 9);
    EXPECT_EQ(doc.Serialize(), bom + "[Position]\r\nTop=5\r\n[Font]\r\nSize=9\r\n");
    // The mark alone does not count as an unfinished line: the new section follows it directly,
    // without a CR LF between them.
    IniDocument onlyBom(bom, CodePage::Utf8);
    onlyBom.WriteInteger("A", "k", 1);
    EXPECT_EQ(onlyBom.Serialize(), bom + "[A]\r\nk=1\r\n");
    // Elsewhere it is an ordinary byte sequence.
    EXPECT_EQ(IniDocument("[A]\n" + bom + "k=1\n", CodePage::Utf8).Find("A", "k"), std::nullopt);
}

TEST(IniDocumentRead, LastLineWithoutTerminatorAndMissingKeysGiveDefaults) {
    // "tail" has no terminator and still counts as a line. A missing key, a missing section and an
    // empty document all lead to the default.
    const IniDocument doc("[S]\nA=1\nB=tail");
    EXPECT_EQ(doc.ReadString("S", "B", "d"), "tail");
    EXPECT_EQ(doc.ReadString("S", "C", "d"), "d");
    EXPECT_EQ(doc.ReadString("T", "A", "d"), "d");
    EXPECT_EQ(IniDocument().ReadString("S", "A", "default"), "default");
}

TEST(IniDocumentRead, ValuesAreCutTo2047CharactersAfterQuotesAreRemoved) {
    const std::string ascii(3000, 'x');
    // With its two quotes this value takes 2049 characters in the file. It comes back whole
    // because the limit applies to the 2047 left inside the quotes.
    const std::string exact(2047, 'y');
    std::string kana;  // 2048 three-byte characters
    for (int i = 0; i < 2048; ++i) kana += "あ";
    const IniDocument doc(
        "[S]\r\nLong=" + ascii + "\r\nExact=\"" + exact + "\"\r\nKana=" + kana + "\r\n",
        CodePage::Utf8);

    EXPECT_EQ(doc.ReadString("S", "Long", ""), std::string(2047, 'x'));
    EXPECT_EQ(doc.ReadString("S", "Exact", ""), exact);
    const std::string kanaRead = doc.ReadString("S", "Kana", "");
    // The limit counts characters and not bytes: of 2048 kana at three bytes each, 2047 stay,
    // which is 6141 bytes, and no character is cut in half. This needs the document to know its
    // code page.
    EXPECT_EQ(kanaRead.size(), 2047u * 3);
    EXPECT_EQ(kanaRead, kana.substr(0, 2047 * 3));
}

TEST(IniDocumentRead, IntegerForms) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Decimal numbers must fit an int, so 2147483648 is refused. Hexadecimal ones, after 0x or $,
    // may use all 32 bits and are taken as the bit pattern of an int: $FFFFFFFF is -1 and
    // 0x80000000 the smallest int. A sign goes with decimal digits only, and any leftover
    // character, as in "12abc", makes the whole text invalid. The smallest int is written as a
    // subtraction because 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"007", 7},
        {"-17", -17},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"0x1", 1},
        {"0XfF", 255},
        {"0x0", 0},
        {"$10", 16},
        {"$00ff00", 0xff00},
        {"$FFFFFFFF", -1},
        {"0x80000000", -2147483647 - 1},
        {"0x100000000", std::nullopt},
        {"0x", std::nullopt},
        {"0X", std::nullopt},
        {"$", std::nullopt},
        {"0xG", std::nullopt},
        {"-0x10", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"yes", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIniInteger(c.text), c.value);
    }
}

TEST(IniDocumentRead, IntegersAndBooleansFallBackToTheirDefault) {
    const IniDocument doc(
        "[S]\r\nHex=0xFF\r\nQuoted=\" 12 \"\r\nBad=abc\r\nTwo=2\r\nZero=0\r\nNeg=-1\r\n");
    EXPECT_EQ(doc.ReadInteger("S", "Hex", 7), 255);
    EXPECT_EQ(doc.ReadInteger("S", "Quoted", 7), 7);  // blanks inside the quotes stay
    EXPECT_EQ(doc.ReadInteger("S", "Bad", 7), 7);
    EXPECT_EQ(doc.ReadInteger("S", "Missing", 7), 7);

    // A boolean is read as an integer and any value but 0 is true, so 2 and -1 both count. Text
    // that is no number gives the default, which is why "Bad" and "Missing" are asked with both
    // defaults.
    EXPECT_TRUE(doc.ReadBool("S", "Two", false));
    EXPECT_TRUE(doc.ReadBool("S", "Neg", false));
    EXPECT_FALSE(doc.ReadBool("S", "Zero", true));
    EXPECT_TRUE(doc.ReadBool("S", "Bad", true));
    EXPECT_FALSE(doc.ReadBool("S", "Bad", false));
    EXPECT_TRUE(doc.ReadBool("S", "Missing", true));
    EXPECT_FALSE(doc.ReadBool("S", "Missing", false));
}

// The line is rebuilt as a whole: "  cputype = sh1  " becomes "CpuType=sh2", with the caller's
// spelling of the key, no blanks and CR LF. Lines that are no entries and the key of the same name
// in [Other] stay as they are.
TEST(IniDocumentUpdate, ReplacesInPlaceAndKeepsEveryOtherByte) {
    const std::string original =
        "; comment line\n"
        "[Option]\n"
        "  cputype = sh1  \n"
        "Odd line without equals\r\n"
        "ObjType=asmcode\n"
        "[Other]\n"
        "CpuType=untouched\n";
    IniDocument doc(original);
    doc.WriteString("OPTION", "CpuType", "sh2");
    EXPECT_EQ(doc.Serialize(),
              "; comment line\n"
              "[Option]\n"
              "CpuType=sh2\r\n"
              "Odd line without equals\r\n"
              "ObjType=asmcode\n"
              "[Other]\n"
              "CpuType=untouched\n");
}

TEST(IniDocumentUpdate, NewKeyGoesAfterTheSectionsLastNonBlankLine) {
    // In [A] the new line goes after x=1 and before the two empty lines, so the gap between the
    // sections is kept. The section is found as "a" without its header being rewritten.
    IniDocument doc("[A]\nx=1\n\n\n[B]\ny=2\n");
    doc.WriteString("a", "z", "3");
    doc.WriteInteger("B", "n", -5);
    EXPECT_EQ(doc.Serialize(), "[A]\nx=1\nz=3\r\n\n\n[B]\ny=2\nn=-5\r\n");
}

TEST(IniDocumentUpdate, NewSectionGoesToTheEndAndAnUnendedLastLineIsEnded) {
    // x=1 has no terminator, so it gets CR LF first; without that the new header would become part
    // of its value. Booleans are written as 1 and 0.
    IniDocument doc("[A]\nx=1");
    doc.WriteBool("B", "flag", true);
    doc.WriteBool("B", "other", false);
    EXPECT_EQ(doc.Serialize(), "[A]\nx=1\r\n[B]\r\nflag=1\r\nother=0\r\n");

    // Here the last line is already ended, so y follows the CR at once and no further line break
    // is added. Reading the result again gives x as 1, not as a text running into y.
    IniDocument endsInCr("[A]\nx=1\r");  // the CR ends the line
    endsInCr.WriteString("A", "y", "2");
    EXPECT_EQ(endsInCr.Serialize(), "[A]\nx=1\ry=2\r\n");
    EXPECT_EQ(IniDocument(endsInCr.Serialize()).ReadInteger("A", "x", 0), 1);

    // The first section of an empty document starts at the first byte, and keys and sections
    // follow in the order of the calls.
    IniDocument empty("", CodePage::Utf8);
    empty.WriteString("Position", "Top", "0");
    empty.WriteString("Position", "Left", "0");
    empty.WriteString("Font", "Name", "ＭＳ ゴシック");
    EXPECT_EQ(empty.Serialize(),
              "[Position]\r\nTop=0\r\nLeft=0\r\n[Font]\r\nName=ＭＳ ゴシック\r\n");
}

TEST(IniDocumentUpdate, UnchangedTextOfAnyBytesSerializesIdentically) {
    // Texts that are hard to split: empty, unended, binary, with repeated sections, with a header
    // that is never closed. The binary one is built with its length, as its NUL byte would
    // otherwise end it early.
    const std::string odd[] = {
        "",
        "no newline at all",
        std::string("bin\0ary\xff\xfe[x\r\r\n=\n", 16),
        "[A]\r\n\r\nk=v\n\n[A]\nk=w",
        "\n\n\n",
        "[unclosed\nkey=value\r",
    };
    for (const auto& text : odd) {
        SCOPED_TRACE(text);
        EXPECT_EQ(IniDocument(text).Serialize(), text);
    }
}

// A line break in a value could start a section or a key of its own, so the write throws. A
// section name is checked in the same way, and after three refused writes the document is
// unchanged.
TEST(IniDocumentUpdate, LineBreaksCannotBeWrittenIntoALine) {
    IniDocument doc("[A]\r\nk=v\r\n");
    EXPECT_THROW(doc.WriteString("A", "k", "x\r\n[Injected]\r\nk=y"), std::invalid_argument);
    EXPECT_THROW(doc.WriteString("A", "k", "x\ny"), std::invalid_argument);
    EXPECT_THROW(doc.WriteString("A\n", "k", "x"), std::invalid_argument);
    EXPECT_EQ(doc.Serialize(), "[A]\r\nk=v\r\n");
}

// Writing does not shorten: all 5000 characters are in the serialized text. The cut to 2047
// happens on reading, so a value that is read and written again can lose its tail.
TEST(IniDocumentUpdate, WrittenValuesReadBackWhateverTheirLength) {
    IniDocument doc;
    const std::string longValue(5000, 'p');
    doc.WriteString("S", "Long", longValue);
    doc.WriteInteger("S", "Min", -2147483647 - 1);
    const IniDocument reread(doc.Serialize());
    EXPECT_NE(doc.Serialize().find(longValue), std::string::npos);
    EXPECT_EQ(reread.ReadString("S", "Long", ""), std::string(2047, 'p'));
    EXPECT_EQ(reread.ReadInteger("S", "Min", 0), -2147483647 - 1);
}

// The key is matched without regard to case, and only inside the named section, so the key in [B]
// stays. Removing a missing key, or one from a missing section, does nothing and does not throw.
TEST(IniDocumentUpdate, RemovingAKeyTakesOnlyItsLine) {
    IniDocument doc("[A]\r\nx=1\r\nKey=2\r\n; note\r\n[B]\r\nkey=3\r\n");
    doc.RemoveKey("a", "KEY");
    doc.RemoveKey("A", "missing");
    doc.RemoveKey("Missing", "x");
    EXPECT_EQ(doc.Serialize(), "[A]\r\nx=1\r\n; note\r\n[B]\r\nkey=3\r\n");
    EXPECT_FALSE(doc.Find("A", "Key").has_value());
    EXPECT_EQ(doc.Find("B", "key"), "3");
}

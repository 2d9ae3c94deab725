// The GDB/MI reader over records as gdb prints them for SuperH programs,
// over lines spoilt in the ways a broken pipe or a hostile program name can
// spoil them, and over lines far longer and deeper than any real one.
#include "debug/MiRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kobaru {
namespace {

// A value as one line: C strings in single quotes, exactly as decoded;
// names before '=', bare values without.
std::string Shape(const MiValue& value) {
    // The text goes in unescaped, so a newline or a quote it holds stands raw in the shape, and
    // the expected strings below must hold the same raw bytes.
    if (value.kind == MiValue::Kind::Const) return "'" + value.text + "'";
    std::string shape = value.kind == MiValue::Kind::Tuple ? "{" : "[";
    for (std::size_t i = 0; i < value.items.size(); ++i) {
        if (i > 0) shape += ',';
        // An item without a name leaves no "=", which is how a bare tuple among the results shows:
        // the `+download` row gives "{{section=...}}", one unnamed item in the results.
        if (!value.items[i].name.empty()) shape += value.items[i].name + "=";
        // One call for each level of nesting, so this is for values as shallow as the limits keep
        // them. The deep nesting test below calls it on the innermost tuple alone.
        shape += Shape(value.items[i].value);
    }
    return shape + (value.kind == MiValue::Kind::Tuple ? "}" : "]");
}

// There is no default label, so a compiler that warns about unhandled enumerators can point here
// when a type is added. The "?" is reached only by a value that none of the cases names.
const char* TypeName(MiRecordType type) {
    switch (type) {
        case MiRecordType::Result: return "Result";
        case MiRecordType::ExecAsync: return "ExecAsync";
        case MiRecordType::StatusAsync: return "StatusAsync";
        case MiRecordType::NotifyAsync: return "NotifyAsync";
        case MiRecordType::ConsoleStream: return "ConsoleStream";
        case MiRecordType::TargetStream: return "TargetStream";
        case MiRecordType::LogStream: return "LogStream";
        case MiRecordType::Prompt: return "Prompt";
        case MiRecordType::Other: return "Other";
    }
    return "?";
}

// The whole record as one line, so a table row states all of it: its type,
// token, class, results, text and whether a limit cut it.
std::string Describe(const MiRecord& record) {
    std::string text = TypeName(record.type);
    // The token is optional rather than zero when missing, so a record with token 0 would read
    // "#0" and differ from one without a token.
    if (record.token) text += " #" + std::to_string(*record.token);
    if (!record.resultClass.empty()) text += " " + record.resultClass;
    // Only an empty tuple is left out. Results that came back as a list or a constant would still
    // be printed and so fail the row, even when they hold nothing.
    if (record.results.kind != MiValue::Kind::Tuple || !record.results.items.empty())
        text += " " + Shape(record.results);
    // Empty text prints nothing, so the row for `~""` expects just "ConsoleStream".
    if (!record.text.empty()) text += " text='" + record.text + "'";
    // Since a cut record always shows it here, a row whose expected text lacks "cut" also states
    // that `truncated` is false.
    if (record.truncated) text += " cut";
    return text;
}

// The depth of the deepest tuple or list kept under `value`.
std::size_t DepthOf(const MiValue& value) {
    // The value itself counts as 0 and constants add nothing, the same count that `maxDepth` uses.
    // For the results {a={b=[]}} the list gives 0, so `a` gives 1 and the results give 2.
    std::size_t deepest = 0;
    for (const MiItem& item : value.items)
        if (item.value.kind != MiValue::Kind::Const)
            deepest = std::max(deepest, 1 + DepthOf(item.value));
    return deepest;
}

// A line as the splitter hands it on, without its "\n", and what Describe must say of the record
// read from it.
struct RecordCase {
    std::string line;
    std::string expected;
};

TEST(ParseMiRecord, RecordedRecordsKeepEveryValueInOrder) {
    // Most rows are raw literals, so a backslash in them is a byte of the line: `\"` reaches the
    // parser as two characters. Expected texts with a real newline are ordinary literals for that
    // reason. The longest token, 18446744073709551615, is 2^64 - 1; one more is among the
    // malformed lines further down.
    const RecordCase cases[] = {
        {R"(*stopped,reason="breakpoint-hit",disp="keep",bkptno="1",frame={addr="0x00001234",func="main",args=[],file="main.c",fullname="/home/u/プロジェクト/main.c",line="34",arch="sh4"},thread-id="1",stopped-threads="all")",
         R"(ExecAsync stopped {reason='breakpoint-hit',disp='keep',bkptno='1',frame={addr='0x00001234',func='main',args=[],file='main.c',fullname='/home/u/プロジェクト/main.c',line='34',arch='sh4'},thread-id='1',stopped-threads='all'})"},
        // The same name as gdb writes it when its charset lets no byte past 0x7f through.
        {R"(*stopped,reason="end-stepping-range",frame={func="main",fullname="/home/u/\343\203\227\343\203\255\343\202\270\343\202\247\343\202\257\343\203\210/main.c",line="35"},thread-id="1")",
         R"(ExecAsync stopped {reason='end-stepping-range',frame={func='main',fullname='/home/u/プロジェクト/main.c',line='35'},thread-id='1'})"},
        {R"(^done,bkpt={number="1",type="breakpoint",disp="keep",enabled="y",addr="0x0000108c",func="divide",file="my \"odd\" file.c",fullname="/tmp/a b/my \"odd\" file.c",line="8",thread-groups=["i1"],times="0",original-location="/tmp/a b/my \"odd\" file.c:8"})",
         R"(Result done {bkpt={number='1',type='breakpoint',disp='keep',enabled='y',addr='0x0000108c',func='divide',file='my "odd" file.c',fullname='/tmp/a b/my "odd" file.c',line='8',thread-groups=['i1'],times='0',original-location='/tmp/a b/my "odd" file.c:8'}})"},
        {R"(^done,register-values=[{number="0",value="0x2a"},{number="1",value="0x0"}])",
         R"(Result done {register-values=[{number='0',value='0x2a'},{number='1',value='0x0'}]})"},
        {R"(^done,variables=[{name="i",arg="1",type="int",value="3"},{name="s",type="struct point"}])",
         R"(Result done {variables=[{name='i',arg='1',type='int',value='3'},{name='s',type='struct point'}]})"},
        // mi3: a breakpoint of several places lists them.
        {R"(=breakpoint-modified,bkpt={number="2",type="breakpoint",addr="<MULTIPLE>",times="1",locations=[{number="2.1",enabled="y",addr="0x00001100",func="f",thread-groups=["i1"]},{number="2.2",enabled="y",addr="0x00001180",func="g",thread-groups=["i1"]}]})",
         R"(NotifyAsync breakpoint-modified {bkpt={number='2',type='breakpoint',addr='<MULTIPLE>',times='1',locations=[{number='2.1',enabled='y',addr='0x00001100',func='f',thread-groups=['i1']},{number='2.2',enabled='y',addr='0x00001180',func='g',thread-groups=['i1']}]}})"},
        // mi2 put the places after the breakpoint as bare tuples.
        {R"(^done,bkpt={number="2",addr="<MULTIPLE>"},{number="2.1",addr="0x1100"},{number="2.2",addr="0x1180"})",
         R"(Result done {bkpt={number='2',addr='<MULTIPLE>'},{number='2.1',addr='0x1100'},{number='2.2',addr='0x1180'}})"},
        {R"(^done,bkpt={number="1"},bkpt={number="3"})",
         R"(Result done {bkpt={number='1'},bkpt={number='3'}})"},
        {R"(^done,stack=[frame={level="0",addr="0x00001234",func="inner"},frame={level="1",addr="0x00001300",func="main"}])",
         R"(Result done {stack=[frame={level='0',addr='0x00001234',func='inner'},frame={level='1',addr='0x00001300',func='main'}]})"},
        {R"(+download,{section=".text",section-size="6668",total-size="9880"})",
         R"(StatusAsync download {{section='.text',section-size='6668',total-size='9880'}})"},
        {R"(^done,memory=[{begin="0x00001000",offset="0x00000000",end="0x00001004",contents="2a000000"}])",
         R"(Result done {memory=[{begin='0x00001000',offset='0x00000000',end='0x00001004',contents='2a000000'}]})"},
        {R"(^done,value="{a = 1, b = [2], c = \"x,y=z\"}",a={},b=[])",
         R"(Result done {value='{a = 1, b = [2], c = "x,y=z"}',a={},b=[]})"},
        {R"(~"Breakpoint 1 at 0x1234: file main.c, line 8.\n")",
         "ConsoleStream text='Breakpoint 1 at 0x1234: file main.c, line 8.\n'"},
        {R"(@"hello\n")", "TargetStream text='hello\n'"},
        {R"(&"warning: Source file is more recent than executable.\n")",
         "LogStream text='warning: Source file is more recent than executable.\n'"},
        {R"(~"\343\203\227")", "ConsoleStream text='プ'"},
        {R"(~"")", "ConsoleStream"},
        {R"(^error,msg="No symbol \"x\" in current context.")",
         R"(Result error {msg='No symbol "x" in current context.'})"},
        {"123^done", "Result #123 done"},
        {"18446744073709551615^running", "Result #18446744073709551615 running"},
        {"7*running,thread-id=\"all\"", "ExecAsync #7 running {thread-id='all'}"},
        {"^connected", "Result connected"},
        {"^exit", "Result exit"},
        {R"(=thread-group-added,id="i1")", "NotifyAsync thread-group-added {id='i1'}"},
        {"^done\r", "Result done"},
        {"(gdb) ", "Prompt"},
        {"(gdb)", "Prompt"},
        {"(gdb) \r", "Prompt"},
    };
    // The default limits apply here, and no row expects "cut", so each of these records has to fit
    // within them.
    for (const RecordCase& c : cases)
        EXPECT_EQ(Describe(ParseMiRecord(c.line)), c.expected) << c.line;
}

TEST(ParseMiRecord, CStringEscapesGiveTheBytesGdbMeant) {
    // The first string is put between the quotes as it stands, so it must be valid inside a C
    // string. Octal escapes take up to three digits: \101 is 64 + 1 = 65, "A", and in \0017 the 7
    // is a character of its own. The expected "\x01" "7" is two literals because a C++ hex escape
    // would take the 7 in as well. Strings with a zero byte give their length, or they would end
    // at it.
    const std::pair<std::string, std::string> cases[] = {
        {R"(\"\\)", "\"\\"},
        {R"(\n\t\r\f\b\a\v\e)", "\n\t\r\f\b\a\v\x1b"},
        {R"(\0)", std::string(1, '\0')},
        {R"(a\0b)", std::string("a\0b", 3)},
        {R"(\12)", "\n"},
        {R"(\101)", "A"},
        {R"(\1011)", "A1"},  // three digits at most
        {R"(\0017)",
         "\x01"
         "7"},
        {R"(\377\200)", "\xff\x80"},
        {R"(\8\q\ \')", "8q '"},  // unknown escapes stand for their byte
        {R"(\343\203\227\343\203\255)", "プロ"},
        {R"(\343\203プ)", "\xe3\x83プ"},  // escaped and raw bytes mix
        {"\\プ", "プ"},
        {"raw\ttab\x7f", "raw\ttab\x7f"},
    };
    for (const auto& [written, bytes] : cases) {
        // The same content is read once as a stream's text and once as a result's value, so both
        // ways into the C string reader must decode alike.
        const MiRecord record = ParseMiRecord("~\"" + written + "\"");
        EXPECT_EQ(record.type, MiRecordType::ConsoleStream) << written;
        EXPECT_EQ(record.text, bytes) << written;
        const MiRecord result = ParseMiRecord("^done,a=\"" + written + "\"");
        // Text gives "" for a name that is not there, but no row expects an empty string, so a
        // line that failed to parse cannot pass here.
        EXPECT_EQ(result.results.Text("a"), bytes) << written;
    }
}

TEST(ParseMiRecord, AMalformedLineIsAnOtherRecordHoldingTheLine) {
    // Some rows differ from a good line by one byte. `"^done,a=\"\\\""` is the line ^done,a="\"
    // whose last quote is escaped, so the string never closes. "(gdb)  " has two blanks where the
    // prompt may have one, and 18446744073709551616 is 2^64, one past the largest token.
    const std::string lines[] = {
        "",
        "done",
        "^",
        "*",
        "~",
        "^bogus",                     // no such result class
        "^done ",                     // junk after the class
        "^done,",                     // a comma and no result
        "^done,,a=\"1\"",             //
        "^done,a=\"1\",",             //
        "^done,a",                    // a missing '='
        "^done,a=",                   // a missing value
        "^done,a=1",                  // a value that is no C string, tuple or list
        "^done,=\"1\"",               // a missing name
        "^done,a b=\"1\"",            // a blank in a name
        "^done,a=\"1\"x",             // junk after a value
        "^done,a=\"1\"}",             //
        "^done,a=[\"1\"]]",           //
        "^done,a={b=\"1\"",           // an open tuple
        "^done,a=[",                  //
        "^done,a=[}",                 // the wrong closing bracket
        "^done,a={b=\"1\"]",          //
        "^done,a=[b]",                // a list element without '='
        "^done,a=\"unended",          // an unterminated string
        "^done,a=\"ends in \\",       //
        "^done,a=\"\\\"",             //
        "~\"abc",                     //
        "~\"abc\" ",                  // junk after a stream's text
        "~\"a\",b=\"1\"",             //
        "~abc",                       //
        "12~\"x\"",                   // a stream has no token
        "12(gdb)",                    //
        "(gdb)  ",                    //
        "(gdb)x",                     //
        "18446744073709551616^done",  // a token past 64 bits
        "12",                         //
        "Reading symbols from a.out...",
        "\xe3\x83\x97 \x01\x7f",
    };
    for (const std::string& line : lines) {
        const MiRecord record = ParseMiRecord(line);
        EXPECT_EQ(record.type, MiRecordType::Other) << line;
        // The whole line comes back, including any digits at its start, so a caller can still show
        // what gdb or the program wrote.
        EXPECT_EQ(record.text, line) << line;
        // A token may already have been read when the line turns out malformed. For `12~"x"` the
        // 12 must be in the text and not in the token as well.
        EXPECT_FALSE(record.token) << line;
        EXPECT_TRUE(record.resultClass.empty()) << line;
        // The same holds for values: in `^done,a="1"x` the result `a` is complete before the junk
        // is met, and still none of it may stay in the record.
        EXPECT_TRUE(record.results.items.empty()) << line;
        // All these lines are shorter than the default text limit, so malformed alone must not
        // count as cut.
        EXPECT_FALSE(record.truncated) << line;
    }
    // The line end's "\r" is not part of the line.
    EXPECT_EQ(ParseMiRecord("^done,a\r").text, "^done,a");
}

TEST(ParseMiRecord, FindGivesTheFirstOfANameAndTextOnlyACString) {
    const MiRecord record = ParseMiRecord(
        R"(^done,bkpt={number="1",line="8"},bkpt={number="3"},frame={},list=["a"],msg="m")");
    const MiValue& results = record.results;
    // An ASSERT, because the next lines go through the pointer.
    ASSERT_NE(results.Find("bkpt"), nullptr);
    EXPECT_EQ(results.Find("bkpt")->Text("number"), "1");
    EXPECT_EQ(results.Find("bkpt")->Text("line"), "8");
    // Find stops at the first `bkpt`. The second one is reached by walking `items`, as a caller
    // must do when gdb repeats a name.
    EXPECT_EQ(results.items.at(1).value.Text("number"), "3");
    EXPECT_EQ(results.Text("msg"), "m");
    // Text gives "" for a tuple, for a list and for a missing name alike. A caller who has to tell
    // these apart uses Find and looks at the kind, as the lines below do.
    EXPECT_EQ(results.Text("frame"), "");
    EXPECT_EQ(results.Text("list"), "");
    EXPECT_EQ(results.Find("frame")->kind, MiValue::Kind::Tuple);
    EXPECT_EQ(results.Find("list")->kind, MiValue::Kind::List);
    EXPECT_EQ(results.Find("nothing"), nullptr);
    EXPECT_EQ(results.Text("nothing"), "");
    EXPECT_EQ(results.Find("list")->items.at(0).name, "");
    // List elements have an empty name, so looking up "" finds the first of them.
    EXPECT_EQ(results.Find("list")->Text(""), "a");
}

struct LimitCase {
    MiLimits limits;
    std::string line;
    std::string expected;
};

// All three parameters have the same type, so a swapped pair still compiles. The order is depth,
// items, text, as the rows below rely on.
MiLimits Limits(std::size_t depth, std::size_t items, std::size_t text) {
    MiLimits limits;
    limits.maxDepth = depth;
    limits.maxItems = items;
    limits.maxText = text;
    return limits;
}

// What is past a limit is left out but still read, so the fields after it arrive intact. A text
// cut steps back to the start of a character: "プロ" is 6 bytes, a limit of 4 falls inside the
// second character, and 3 bytes stay. In the bytes 61 e3 83 e3 83 97 with a limit of 3, e3 83 is
// not the start of a whole character, since e3 follows it, so the cut stays at 3.
TEST(ParseMiRecord, LimitsLeaveOutWhatIsPastThemAndReadTheRestRight) {
    const MiLimits wide = Limits(32, 2000, 65536);
    // With depth 2, `c` would be a tuple at depth 3 and goes, while "x" beside it stays, as a
    // constant has no depth of its own. The item limit holds for each tuple or list by itself:
    // with 2, `a` keeps two of four, `b` two of three, and `c` goes as the third result. Reaching
    // a limit exactly is no cut.
    const LimitCase cases[] = {
        // Depth: the results are 0, `a` 1, `b` 2; deeper is left out.
        {Limits(2, 2000, 65536), R"(^done,a={b=[c={d="1"},"x"],e={}},f="2")",
         "Result done {a={b=['x'],e={}},f='2'} cut"},
        {Limits(0, 2000, 65536), R"(^done,a={b="1"},c="2",d=[])", "Result done {c='2'} cut"},
        {Limits(2, 2000, 65536), R"(^done,a={b=[]})", "Result done {a={b=[]}}"},
        // Items: the results count too.
        {Limits(32, 2, 65536), R"(^done,a=["1","2","3","4"],b={x="1",y="2",z={}},c="3")",
         "Result done {a=['1','2'],b={x='1',y='2'}} cut"},
        {Limits(32, 0, 65536), R"(*stopped,reason="exited")", "ExecAsync stopped cut"},
        {Limits(32, 2, 65536), R"(^done,a=["1","2"])", "Result done {a=['1','2']}"},
        // Text: per string, per stream, per Other line.
        {Limits(32, 2000, 4), R"(^done,a="abcdefgh",b="xy",c="wxyz")",
         "Result done {a='abcd',b='xy',c='wxyz'} cut"},
        {Limits(32, 2000, 4), R"(~"abcdefgh")", "ConsoleStream text='abcd' cut"},
        {Limits(32, 2000, 4), "not a record", "Other text='not ' cut"},
        {Limits(32, 2000, 0), R"(~"a")", "ConsoleStream cut"},
        // A character the cut would split is left out whole, raw or escaped.
        {Limits(32, 2000, 4), R"(~"プロ")", "ConsoleStream text='プ' cut"},
        {Limits(32, 2000, 5), R"(~"\343\203\227\343\203\255")", "ConsoleStream text='プ' cut"},
        {Limits(32, 2000, 3), R"(~"プ")", "ConsoleStream text='プ'"},
        {Limits(32, 2000, 4), "プロ", "Other text='プ' cut"},
        // Bytes that are not UTF-8 are cut at the limit.
        {Limits(32, 2000, 2), R"(~"\200\200\200\200")", "ConsoleStream text='\x80\x80' cut"},
        {Limits(32, 2000, 2), R"(~"é\200\200")", "ConsoleStream text='é' cut"},
        {Limits(32, 2000, 3), R"(~"a\343\203\343\203\227")", "ConsoleStream text='a\xe3\x83' cut"},
        {wide, R"(^done,a="1")", "Result done {a='1'}"},
    };
    for (const LimitCase& c : cases)
        EXPECT_EQ(Describe(ParseMiRecord(c.line, c.limits)), c.expected) << c.line;
}

TEST(ParseMiRecord, WhatALimitSkipsMustStillBeWellFormed) {
    // In each row the mistake comes after the point where the limit starts to drop things. With
    // depth 0 the tuple `a` is not kept, yet the "]" that closes it must still be seen as the
    // wrong bracket and spoil the record.
    const std::pair<MiLimits, std::string> cases[] = {
        {Limits(0, 2000, 65536), R"(^done,a={b="1"])"},
        {Limits(0, 2000, 65536), R"(^done,a={b=})"},
        {Limits(1, 2000, 65536), R"(^done,a={b=[c]})"},
        {Limits(32, 1, 65536), R"(^done,a="1",b=["1",{x="1"]])"},
        {Limits(32, 1, 65536), R"(^done,a="1",b="unended)"},
        {Limits(32, 2000, 2), R"(~"abcdef)"},
        {Limits(32, 2000, 2), R"(^done,a="abcdef\)"},
    };
    for (const auto& [limits, line] : cases) {
        const MiRecord record = ParseMiRecord(line, limits);
        EXPECT_EQ(record.type, MiRecordType::Other) << line;
        // Only two bytes are compared, because the rows with a text limit of 2 cut the held line
        // too.
        EXPECT_EQ(record.text.substr(0, 2), line.substr(0, 2)) << line;
    }
}

TEST(ParseMiRecord, DeepNestingIsReadWithoutRecursion) {
    // A recursive reader would need far more stack than a thread has.
    const std::size_t deep = 1'000'000;
    // Matching brackets, so the line is well formed and only the depth limit can cut it. The
    // string is used again at the end with another limit.
    const std::string lists = "^done,a=" + std::string(deep, '[') + std::string(deep, ']');
    MiRecord record = ParseMiRecord(lists + ",b=\"after\"");
    EXPECT_EQ(record.type, MiRecordType::Result);
    EXPECT_TRUE(record.truncated);
    // DepthOf calls itself for each level, which is fine here only because the parser kept no more
    // levels than the limit.
    EXPECT_EQ(DepthOf(record.results), MiLimits{}.maxDepth);
    // The reader must find the matching end of a million skipped lists to see that `b` belongs to
    // the results.
    EXPECT_EQ(record.results.Text("b"), "after");

    // *stopped,a={x="1",a={x="1",a={...}}}
    std::string tuples = "*stopped";
    // Each piece starts with a comma: the first one ends the class name, the later ones part `x`
    // from the next `a`. So each tuple holds a value before it holds the deeper tuple.
    for (std::size_t i = 0; i < deep; ++i) tuples += ",a={x=\"1\"";
    tuples += std::string(deep, '}');
    record = ParseMiRecord(tuples);
    EXPECT_EQ(record.type, MiRecordType::ExecAsync);
    EXPECT_TRUE(record.truncated);
    EXPECT_EQ(DepthOf(record.results), MiLimits{}.maxDepth);
    // Goes down in a loop instead of by recursion. The pointers lead into `record`, so they are
    // good only until it is assigned again below.
    const MiValue* innermost = &record.results;
    while (const MiValue* inner = innermost->Find("a")) innermost = inner;
    // The deepest tuple kept still has its own `x`; just the `a` that would go one level further
    // is missing.
    EXPECT_EQ(Shape(*innermost), "{x='1'}");

    // Unclosed, it is malformed however deep.
    record = ParseMiRecord("^done,a=" + std::string(deep, '['));
    EXPECT_EQ(record.type, MiRecordType::Other);
    EXPECT_TRUE(record.truncated);
    // The prefix "^done,a=" takes 8 of the bytes the text limit allows, and brackets fill the
    // rest.
    EXPECT_EQ(record.text, "^done,a=" + std::string(MiLimits{}.maxText - 8, '['));

    // No limit keeps deeper than the ceiling.
    MiLimits unbounded;
    // A caller may ask for any depth, but the record then stops at `kDepthCeiling`, which also
    // bounds the recursion of DepthOf on the next check.
    unbounded.maxDepth = SIZE_MAX;
    record = ParseMiRecord(lists, unbounded);
    EXPECT_EQ(DepthOf(record.results), MiLimits::kDepthCeiling);
}

TEST(ParseMiRecord, HugeLinesKeepWhatTheLimitsAllow) {
    const std::size_t huge = 10 * 1024 * 1024;
    MiRecord record = ParseMiRecord("~\"" + std::string(huge, 'x') + "\"");
    EXPECT_EQ(record.type, MiRecordType::ConsoleStream);
    EXPECT_EQ(record.text, std::string(MiLimits{}.maxText, 'x'));
    EXPECT_TRUE(record.truncated);

    // Each repeat is 12 characters of the line but 3 bytes of text, so the limit is met by decoded
    // bytes and not by the length of what was read.
    std::string escaped = "^done,name=\"";
    while (escaped.size() < huge) escaped += "\\343\\203\\227";
    record = ParseMiRecord(escaped + "\",line=\"8\"");
    EXPECT_EQ(record.type, MiRecordType::Result);
    const std::string name = record.results.Text("name");
    // Integer division rounds down to whole characters of three bytes. A limit of 65536 would give
    // 21845 * 3 = 65535, with the last byte left unused.
    EXPECT_EQ(name.size(), MiLimits{}.maxText / 3 * 3);
    EXPECT_EQ(name.substr(name.size() - 3), "プ");
    EXPECT_EQ(record.results.Text("line"), "8");

    std::string values = "^done,values=[";
    // Each element carries its own index as its value, so the check on the last one kept shows
    // which elements stayed.
    std::size_t count = 0;
    while (values.size() < huge) values += "{v=\"" + std::to_string(count++) + "\"},";
    // The loop leaves a comma at the end, and a list may not end in one, so an empty list closes
    // the row of elements.
    values += "[]],end=\"yes\"";
    record = ParseMiRecord(values);
    EXPECT_EQ(record.type, MiRecordType::Result);
    EXPECT_TRUE(record.truncated);
    const MiValue* list = record.results.Find("values");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items.size(), MiLimits{}.maxItems);
    // The first elements are kept and the later ones dropped: the last one kept has the index
    // `maxItems` - 1.
    EXPECT_EQ(list->items.back().value.Text("v"), std::to_string(MiLimits{}.maxItems - 1));
    EXPECT_EQ(record.results.Text("end"), "yes");
}

TEST(MiQuote, EscapesWhatGdbWouldReadOtherwise) {
    // Control bytes without a short escape are written with all three octal digits. The bytes 01
    // and "7" become \0017, which reads back as \001 and 7; written as \17 they would be one byte.
    // Bytes from 0x80 up pass as they are, whether or not they form valid UTF-8.
    const std::pair<std::string, std::string> cases[] = {
        {"", R"("")"},
        {"main.c", R"("main.c")"},
        {"/tmp/a b/my \"odd\" file.c", R"("/tmp/a b/my \"odd\" file.c")"},
        {"C:\\work\\main.c", R"("C:\\work\\main.c")"},
        {"a\nb\rc\td", R"("a\nb\rc\td")"},
        {std::string("\0", 1), R"("\000")"},
        {"\x01"
         "7",
         R"("\0017")"},
        {"\x1b[0m\x7f", R"("\033[0m\177")"},
        {"/home/u/プロジェクト/main.c", "\"/home/u/プロジェクト/main.c\""},
        {"\xff\x80", "\"\xff\x80\""},
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(MiQuote(text), quoted) << text;
}

TEST(MiQuote, ReadsBackAsTheSameBytes) {
    // "\\0\\n" is a backslash and a 0, then a backslash and an n: text that looks like escapes and
    // must not be decoded on the way back. `"\0\0017"` is the three bytes 0, 1 and "7".
    std::vector<std::string> texts = {
        "",
        "my \"odd\" file.c",
        "\\\\\\\"",
        "\\0\\n",
        std::string("\0\0017", 3),
        "/home/u/プロジェクト/main.c",
        "\r\n",
        "trailing\r",
    };
    std::string every;
    // The counter is an int since an 8-bit one could never reach 256 and the loop would not end.
    for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
    texts.push_back(every);
    // Puts each byte before one that could change how its escape is read: octal digits, the 8 that
    // is none, a quote, a backslash and a newline. That makes 256 * 6 = 1536 texts.
    for (int a = 0; a < 256; ++a)
        for (const char b : {'0', '7', '8', '"', '\\', '\n'})
            texts.push_back(std::string{static_cast<char>(a), b});
    for (const std::string& text : texts) {
        const MiRecord stream = ParseMiRecord("~" + MiQuote(text));
        EXPECT_EQ(stream.type, MiRecordType::ConsoleStream) << text;
        EXPECT_EQ(stream.text, text) << MiQuote(text);
        // The bare "\r" at the end belongs to the line end and is dropped, while a "\r" inside the
        // text is escaped by MiQuote and so survives.
        const MiRecord result = ParseMiRecord("^done,value=" + MiQuote(text) + "\r");
        EXPECT_EQ(result.results.Text("value"), text) << MiQuote(text);
    }
}

using Lines = std::vector<std::pair<std::string, bool>>;

// Both variables start with values no case expects, so a call to Next that returned true without
// setting one of them would show up in the lines.
Lines Drain(MiLineSplitter& splitter) {
    Lines lines;
    std::string line = "stale";
    bool cut = true;
    while (splitter.Next(line, cut)) lines.emplace_back(line, cut);
    return lines;
}

// The bytes fed in pieces that end after each of the offsets in `ends`.
Lines SplitAt(std::string_view bytes, const std::vector<std::size_t>& ends, std::size_t maxLine) {
    MiLineSplitter splitter(maxLine);
    Lines lines;
    std::size_t at = 0;
    for (const std::size_t end : ends) {
        splitter.Feed(bytes.substr(at, end - at));
        at = end;
        // Lines are taken out after every piece, so those ended by one piece are collected before
        // the next piece is fed and the order stays.
        for (auto& line : Drain(splitter)) lines.push_back(std::move(line));
    }
    splitter.Feed(bytes.substr(at));
    for (auto& line : Drain(splitter)) lines.push_back(std::move(line));
    return lines;
}

TEST(MiLineSplitter, LinesComeWholeWherePiecesAreCut) {
    // Both "\r\n" and "\n" end a line, an empty line is a line, and a "\r" with no "\n" after it
    // is part of the text.
    const std::string output =
        "=thread-group-added,id=\"i1\"\r\n"
        "~\"GNU gdb 13.1\\n\"\n"
        "(gdb) \r\n"
        "\n"
        "1^done,bkpt={number=\"1\",fullname=\"/home/u/プロジェクト/main.c\"}\r\n"
        "lone\rcarriage return\n"
        "(gdb) \n";
    const Lines expected = {
        {"=thread-group-added,id=\"i1\"", false},
        {"~\"GNU gdb 13.1\\n\"", false},
        {"(gdb) ", false},
        {"", false},
        {"1^done,bkpt={number=\"1\",fullname=\"/home/u/プロジェクト/main.c\"}", false},
        {"lone\rcarriage return", false},
        {"(gdb) ", false},
    };
    EXPECT_EQ(SplitAt(output, {}, 4096), expected);
    std::vector<std::size_t> everyByte;
    // Offsets up to size - 1 make every piece one byte long; the last byte comes from the feed
    // after the loop in SplitAt. This also parts each "\r" from its "\n".
    for (std::size_t i = 1; i < output.size(); ++i) everyByte.push_back(i);
    EXPECT_EQ(SplitAt(output, everyByte, 4096), expected);
    // Every first cut is tried with second cuts seven bytes apart, which keeps the number of runs
    // down. Where `i` equals `j` the middle piece is empty.
    for (std::size_t i = 0; i <= output.size(); ++i)
        for (std::size_t j = i; j <= output.size(); j += 7)
            ASSERT_EQ(SplitAt(output, {i, j}, 4096), expected) << i << " " << j;
}

TEST(MiLineSplitter, AnUnendedLineWaitsForItsEnd) {
    MiLineSplitter splitter;
    std::string line;
    bool cut = false;
    splitter.Feed("^done");
    EXPECT_FALSE(splitter.Next(line, cut));
    // At this point the "\r" may be half of a line end or a byte of the text, so no line can be
    // given yet.
    splitter.Feed("\r");
    EXPECT_FALSE(splitter.Next(line, cut));
    // The "\n" settles it, and the same piece begins the next line, which must be held until its
    // own end comes.
    splitter.Feed("\n(gdb)");
    ASSERT_TRUE(splitter.Next(line, cut));
    EXPECT_EQ(line, "^done");
    EXPECT_FALSE(cut);
    EXPECT_FALSE(splitter.Next(line, cut));
    splitter.Feed(" \n");
    EXPECT_EQ(Drain(splitter), (Lines{{"(gdb) ", false}}));
}

TEST(MiLineSplitter, ALongLineIsGivenOnceCutAndItsRestDropped) {
    struct Case {
        std::string bytes;
        Lines expected;
    };
    // The limit is 8, and the "\r" of the line end does not count. So "12345678\r\n" is whole, and
    // "1234567\r\r\n" keeps its first "\r" as the eighth byte. In "12345678\r\r\n" and
    // "12345678\r9" the "\r" proves to be text, the ninth byte, and the line is cut. "123456789"
    // is given without any end, as its beginning is already full.
    const Case cases[] = {
        {"12345678\n", {{"12345678", false}}},
        {"12345678\r\n", {{"12345678", false}}},
        {"1234567\r\r\n", {{"1234567\r", false}}},
        {"12345678\r\r\n", {{"12345678", true}}},
        {"123456789\nnext\n", {{"12345678", true}, {"next", false}}},
        {"12345678\r9\nnext\n", {{"12345678", true}, {"next", false}}},
        {"1234567890123456789012345\r\nnext\r\n", {{"12345678", true}, {"next", false}}},
        {"123456789", {{"12345678", true}}},
        {"\n\n", {{"", false}, {"", false}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitAt(c.bytes, {}, 8), c.expected) << c.bytes;
        std::vector<std::size_t> everyByte;
        for (std::size_t i = 1; i < c.bytes.size(); ++i) everyByte.push_back(i);
        EXPECT_EQ(SplitAt(c.bytes, everyByte, 8), c.expected) << c.bytes;
    }

    // Output that never ends its line gives its beginning once, however much follows.
    MiLineSplitter splitter(1024);
    const std::string chunk(64 * 1024, 'x');
    // 128 chunks of 64 KiB are 8 MiB of one line, fed without taking anything out in between.
    for (int i = 0; i < 128; ++i) splitter.Feed(chunk);
    EXPECT_EQ(Drain(splitter), (Lines{{std::string(1024, 'x'), true}}));
    // The splitter must remember that it is still inside the long line: this chunk up to its "\n"
    // is dropped too, and the next line comes out uncut.
    splitter.Feed(chunk + "\n^done\n");
    EXPECT_EQ(Drain(splitter), (Lines{{"^done", false}}));
}

}  // namespace
}  // namespace kobaru

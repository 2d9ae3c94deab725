#pragma once
// GDB's machine interface (GDB/MI) as the debugger prints it: one record per
// line. A record is a result of a command ("^done", "^error"), an
// asynchronous note ("*stopped", "=breakpoint-modified"), a stream of text
// (console "~", the program's own output "@", gdb's log "&") or the prompt
// "(gdb)". Values are C strings, tuples {name=value,...} and lists
// [value,...] or [name=value,...].
//
// The reader trusts nothing in a line: the program's names and values reach
// it through gdb, so a line may be very long, deeply nested or malformed.
// Every value is bounded by MiLimits; what a limit cut is marked, never read
// past, and a malformed line becomes an Other record holding the line.
// Values are read without recursion, so no line can exhaust the stack.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kobaru {

struct MiItem;

struct MiValue {
    enum class Kind { Const, Tuple, List };
    Kind kind = Kind::Const;
    // Const: the C string, escapes decoded (bytes as gdb sent them, UTF-8
    // for Japanese file names).
    std::string text;
    // Tuple: the named items in order, a name repeated as often as gdb gives
    // it. List: the elements in order; each has an empty name in a list of
    // values, its name in a list of results.
    std::vector<MiItem> items;

    // The first item of that name, nullptr when there is none.
    const MiValue* Find(std::string_view name) const;
    // The text of the item of that name when it is a C string, else "".
    std::string Text(std::string_view name) const;
};

struct MiItem {
    std::string name;
    MiValue value;
};

enum class MiRecordType {
    Result,         // ^done, ^running, ^connected, ^error, ^exit
    ExecAsync,      // *running, *stopped
    StatusAsync,    // +download ...
    NotifyAsync,    // =thread-created, =breakpoint-modified, ...
    ConsoleStream,  // ~"text": gdb's answers meant for a person
    TargetStream,   // @"text": the program's own output
    LogStream,      // &"text": gdb's log, its warnings and errors
    Prompt,         // (gdb)
    Other,          // anything else: the line as it came
};

struct MiRecord {
    MiRecordType type = MiRecordType::Other;
    // The command's token the record answers, for Result and async records.
    std::optional<std::uint64_t> token;
    // Result and async records: "done", "error", "stopped", ...
    std::string resultClass;
    // Result and async records: their results, as one tuple. A value gdb
    // gives there without a name ("+download,{section=...}") has an empty
    // name.
    MiValue results{MiValue::Kind::Tuple, {}, {}};
    // Stream records: the decoded text. Other: the line itself.
    std::string text;
    // A limit cut the record: some of its values or text are missing.
    bool truncated = false;
};

// What a limit skips is still read to its end, so the rest of the line is
// read right; a skipped tuple or list, or an item past maxItems, is left out
// of its parent, and the record is marked truncated.
struct MiLimits {
    // Nesting of tuples and lists beyond this is skipped: the record's
    // results are depth 0, a tuple or list among them depth 1.
    std::size_t maxDepth = 32;
    // Items kept per tuple or list (the results too); the rest is skipped.
    std::size_t maxItems = 2000;
    // Bytes kept per C string, per stream text and of an Other line; the rest
    // is skipped, and a UTF-8 character the cut would split is left out.
    std::size_t maxText = std::size_t{64} * 1024;

    // A maxDepth above this counts as this: values are copied and freed by
    // recursion, so the depth of what is kept must stay small.
    static constexpr std::size_t kDepthCeiling = 256;
};

// Reads one line of gdb's output (without its line end; a trailing "\r" is
// ignored).
MiRecord ParseMiRecord(std::string_view line, const MiLimits& limits = {});

// A command parameter as a C string gdb reads back as `text`: quoted, with
// '"', '\\', and control characters escaped, so a file name with blanks,
// quotes or Japanese reaches gdb as one parameter.
std::string MiQuote(std::string_view text);

// Cuts gdb's output, fed in pieces as it arrives, into lines. A line longer
// than maxLine is cut there: its beginning is given once, marked cut, and the
// rest up to the next line end is dropped, so output without line ends can
// never fill the memory.
class MiLineSplitter {
public:
    explicit MiLineSplitter(std::size_t maxLine = std::size_t{4} * 1024 * 1024)
        : maxLine_(maxLine) {}
    void Feed(std::string_view bytes);
    // The next whole line, without its line end; false when none is waiting.
    // `cut` tells whether the line was cut at maxLine.
    bool Next(std::string& line, bool& cut);

private:
    std::size_t maxLine_;
    std::string pending_;
    std::vector<std::pair<std::string, bool>> ready_;
    std::size_t readyHead_ = 0;
    bool dropping_ = false;
};

}  // namespace kobaru

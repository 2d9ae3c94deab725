#pragma once
// The argument text of one tool run. The make starts our tools without a shell
// and splits its command line by the Microsoft C runtime's rules, so paths
// with blanks arrive cut into several arguments (the compiler even gets all of
// its options and the source in one argument). Every tool therefore joins its
// arguments with single blanks and reads its options back out of that text.
//
// Paths may hold blanks and dashes anywhere ("/w/SH - test/main.c"): a word
// is an option only when it is one of the tool's own ("-output=...", "-cpu=...");
// any other word continues the path before it. A folder whose name holds one
// of the tool's own options cannot be told from that option. The make writes
// each option once and in a fixed order, so a line that names an option again
// or out of that order is refused as unreadable: the tool then neither writes
// nor removes any file, rather than take a piece of a path for its output.
#include <string>
#include <string_view>
#include <vector>

namespace kobaru::tools {

// Joins argv[1..argc-1] with single blanks.
std::string JoinArguments(int argc, char** argv);

struct ToolOption {
    std::string name;   // without the leading "-", e.g. "cpu"
    std::string value;  // text after "=", "" when the option has none
    bool hasValue = false;
};

// One option a tool knows.
struct OptionForm {
    enum class Kind {
        Flag,  // "-nolist"
        Word,  // "-cpu=sh4": the value ends at the next blank
        Path,  // "-output=/my dir/p": the value runs on to the next own option
    };
    std::string_view name;  // without "-"
    Kind kind = Kind::Word;
    bool repeatable = false;  // "-library=" may be given once per library
};

// Where a tool's text that is not an option stands.
enum class PositionalForm {
    Words,      // single words before the first option (the linker's objects)
    PathFirst,  // one path before the options (the assembler's source)
    PathLast,   // one path after the options (the compiler's source)
    PathOnly,   // the whole text is one path; the tool has no options (the converter)
};

// What a tool's command line looks like: its options in the order the make
// writes them.
struct ToolSyntax {
    PositionalForm positionals = PositionalForm::PathOnly;
    std::vector<OptionForm> options;
};

struct ToolArguments {
    std::vector<std::string> positionals;  // in order of appearance
    std::vector<ToolOption> options;       // the tool's own, in order of appearance
    // Words that look like options but are none of the tool's, where no path
    // could continue ("-x" before the linker's first option): reported and
    // ignored.
    std::vector<std::string> unknownOptions;
    // Why the line cannot be read with certainty; "" when it can.
    std::string unreadable;

    // The value of the last option of that name, or nullptr.
    const ToolOption* Find(std::string_view name) const;
};

ToolArguments ParseToolArguments(std::string_view text, const ToolSyntax& syntax);

// A path value and the path after it, with nothing but a blank between
// them ("-subcommand=/my dir/c.sub /my dir/main.c"): split at the blank
// where both sides name existing files, else at the last blank before which
// the first one does, else at the first blank. Without a blank the whole
// text is the first path.
struct PathPair {
    std::string first;
    std::string second;
};
PathPair SplitPathPair(std::string_view text, bool (*exists)(const std::string&));

}  // namespace kobaru::tools

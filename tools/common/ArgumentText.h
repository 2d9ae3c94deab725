#pragma once
// The argument text of one tool run. The make starts our tools without a shell
// and splits its command line by the Microsoft C runtime's rules, so paths
// with blanks arrive cut into several arguments (the compiler even gets all of
// its options and the source in one argument). Every tool therefore joins its
// arguments with single blanks and reads options back out of that one text.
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

struct ToolArguments {
    std::vector<std::string> positionals;  // in order of appearance
    std::vector<ToolOption> options;       // in order of appearance

    // The value of the last option of that name, or nullptr.
    const ToolOption* Find(std::string_view name) const;
};

// How blanks inside values are understood. A word beginning with "-" is an
// option in both forms.
enum class ArgumentForm {
    // Positionals come first and each word is one positional (object names);
    // after the first option, a word that is not an option continues the
    // previous option's value, so "-output=/my dir/prj" stays one value.
    PositionalsFirst,
    // Options come first and end at their first blank; the text after the last
    // option is one positional (the compiler's source, which may hold blanks).
    // A word that is not an option but is followed by another option is kept
    // as a positional of its own, which the caller reports.
    SourceLast,
};

ToolArguments ParseToolArguments(std::string_view text, ArgumentForm form);

}  // namespace kobaru::tools

#pragma once
// Splitting one command-line text into argument vectors by the rules of the
// Microsoft C runtime, which the tool chain's programs use to read their
// command lines: blanks (space, tab) separate arguments; double quotes group
// and are removed; backslashes are literal except in front of a double quote,
// where each pair gives one backslash and an odd one makes the quote literal;
// inside quotes, two double quotes give one literal quote.
#include <string>
#include <string_view>
#include <vector>

namespace kobaru {

// A whole command line: the program name first, by its own rule (quotes
// group and are removed, backslashes are always literal, the name ends at the
// first blank outside quotes), then the arguments. Never empty: a line that
// starts with a blank has an empty program name.
std::vector<std::string> SplitCommandLine(std::string_view line);

// Arguments only, as for the parameter text given to a program besides its
// path. Blank-only text gives no argument; "" gives one empty argument.
std::vector<std::string> SplitArguments(std::string_view text);

// The inverse of SplitArguments: one parameter text that splits back into
// exactly these arguments. An argument is quoted only when it is empty or
// holds a blank or a double quote.
std::string JoinArguments(const std::vector<std::string>& args);

}  // namespace kobaru

#pragma once
// Reading the dependency file a tool leaves beside its output: make rules as
// GCC's -MD and the assembler's --MD write them, "main.obj: main.c sample.h",
// read the way GNU make reads them:
// - a line ends at LF, a CR before the LF is dropped; a line that ends in an
//   odd number of backslashes goes on in the next one, the 2n+1 backslashes
//   becoming n and the line break, with the blanks around it, one blank;
// - names are separated by blanks (space, tab); a blank after 2n+1
//   backslashes is n backslashes and a blank inside the name, after 2n
//   backslashes n backslashes that end the name;
// - "#", ":" and "|" after 2n or 2n+1 backslashes are n backslashes and the
//   character; a backslash before any other character is itself; "$$" is "$";
//   a leading "./" is no part of a name;
// - a line that starts with "#" is a comment, a line that starts with a tab
//   after a rule is one of its commands and names nothing.
// Where GNU make would take a character inside a rule as syntax that GCC and
// the assembler write as it is in a name ("#", ";", "=", "|", a colon after
// the first), it stays in the name: the name is that of the file the tool
// read. The targets end at the first colon followed by white space, so a
// drive letter does not end them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kobaru {

// The prerequisites of every rule in the text, in order, unescaped. nullopt
// when the text holds no rule with at least one prerequisite (empty, cut
// short before its colon, not a rule at all) or names a make variable, whose
// value is not known here: such a file proves nothing.
std::optional<std::vector<std::string>> ParseDependencyRule(std::string_view text);

}  // namespace kobaru

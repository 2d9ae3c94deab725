#pragma once
// Reading the dependency file a tool leaves beside its output: a make rule as
// GCC's -MD writes it, "main.obj: main.c sample.h", long rules continued on
// the next line after a backslash at the end of a line, blanks in names
// escaped "\ ", "#" as "\#" and "$" as "$$".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kobaru {

// The prerequisites of every rule in the text, in order, unescaped. nullopt
// when the text holds no rule with at least one prerequisite (empty, cut
// short before its colon, not a rule at all): such a file proves nothing.
std::optional<std::vector<std::string>> ParseDependencyRule(std::string_view text);

}  // namespace kobaru

#pragma once
// The help text built into the program, shown when no help file lies beside
// the executable. Plain UTF-8, lines joined by "\n", laid out for the result
// pane's fixed-pitch font (a full-width character takes two columns).
#include <string>

namespace kobaru {

const std::string& BuiltInHelpText();

}  // namespace kobaru

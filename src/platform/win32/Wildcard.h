#pragma once
// File name patterns with "*" and "?", letter case ignored for the letters
// A to Z, as the program compares file names everywhere.
#include <string_view>

namespace kobaru {

bool WildcardMatches(std::string_view pattern, std::string_view name);

}  // namespace kobaru

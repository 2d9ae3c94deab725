#pragma once
// Text comparisons used by the lists and the tool rules. File names compare
// without regard to letter case (ASCII letters; other characters exactly).
#include <string_view>

namespace kobaru {

bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace kobaru

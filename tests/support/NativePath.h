#pragma once
// Paths in tests are written with "/"; this gives them in the system's own
// style ("\" on Windows), the style the program's path rules use there.
#include <algorithm>
#include <string>

namespace kobaru::testing {

inline std::string Native(std::string path) {
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return path;
}

}  // namespace kobaru::testing

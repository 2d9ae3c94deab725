#pragma once
// The three variables every tool finds in its environment: the compiler
// folder B (SHC_LIB), the include folder beside it (SHC_INC, B's folder +
// "include") and a folder for temporary files (SHC_TMP, B + "TMP").
#include <string>
#include <string_view>

#include "text/PathRules.h"

namespace kobaru {

struct ToolEnvironmentValues {
    std::string SHC_LIB;
    std::string SHC_INC;
    std::string SHC_TMP;
};

// The values for a compiler path, joined as texts: at a root "C:\" they read
// "C:\", "C:\\include" and "C:\\TMP"; without any folder "", "\include" and
// "\TMP".
ToolEnvironmentValues ToolEnvironmentFor(std::string_view compilerPath,
                                         PathStyle style = NativePathStyle);

// "NAME=value" may hold at most this many characters.
inline constexpr std::size_t kEnvironmentAssignmentLimit = 259;

// Sets one variable for the tools; an empty value removes it. An assignment
// longer than kEnvironmentAssignmentLimit is refused and the variable keeps
// its value: a cut path would name another folder. True when set or removed.
bool SetToolVariable(const std::string& name, const std::string& value);

// Sets the three variables from the compiler path and creates the TMP folder
// when it is missing (that one level only). Failures are ignored: the tools
// meet a missing folder on their own.
void SetToolEnvironment(const std::string& compilerPath);

}  // namespace kobaru

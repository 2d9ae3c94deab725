#include "make/ToolEnvironment.h"

#include "platform/FileSystem.h"
#include "platform/ProcessEnvironment.h"

namespace kobaru {

ToolEnvironmentValues ToolEnvironmentFor(std::string_view compilerPath, PathStyle style) {
    const std::string b = FolderPart(compilerPath, style);
    const std::string p = FolderPart(b, style);
    const char sep = PathSeparator(style);
    return {b, p + sep + "include", b + sep + "TMP"};
}

bool SetToolVariable(const std::string& name, const std::string& value) {
    if (name.size() + 1 + value.size() > kEnvironmentAssignmentLimit) return false;
    return SetProcessVariable(name, value);
}

void SetToolEnvironment(const std::string& compilerPath) {
    const ToolEnvironmentValues v = ToolEnvironmentFor(compilerPath);
    SetToolVariable("SHC_LIB", v.SHC_LIB);
    SetToolVariable("SHC_INC", v.SHC_INC);
    SetToolVariable("SHC_TMP", v.SHC_TMP);
    // One level only: a missing compiler folder stays missing. An existing
    // folder (or a file of that name) makes this fail, which is fine.
    MakeFolder(v.SHC_TMP);
}

}  // namespace kobaru

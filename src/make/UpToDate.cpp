#include "make/UpToDate.h"

#include <optional>

#include "make/DependencyRule.h"
#include "platform/FileSystem.h"
#include "text/PathRules.h"

namespace kobaru {

namespace {

// A name that starts at a root, or on Windows names its drive, is taken as
// it is; any other is in the folder.
bool IsFullPath(const std::string& name) {
    if (name.front() == PathSeparator()) return true;
    return NativePathStyle == PathStyle::Windows && name.size() >= 2 && name[1] == ':';
}

// Every input exists and is strictly older than the output: a file changed
// within the same clock tick as the output was made counts as changed.
bool OlderThan(const FileTime& output, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        const std::optional<FileTime> time = FileModifiedTime(input);
        if (!time || !(*time < output)) return false;
    }
    return true;
}

}  // namespace

std::string PathFromFolder(const std::string& folder, const std::string& name) {
    if (name.empty() || IsFullPath(name) || folder.empty()) return name;
    return JoinWithSeparatorIfNeeded(folder, name);
}

std::string DependencyFileOf(const std::string& output) { return output + ".d"; }

bool OutputUpToDate(const std::string& output, const std::vector<std::string>& extraInputs,
                    const std::string& workDir) {
    const std::optional<FileTime> made = FileModifiedTime(output);
    if (!made) return false;
    const std::string dependencyFile = DependencyFileOf(output);
    const std::optional<FileTime> recorded = FileModifiedTime(dependencyFile);
    if (!recorded || *recorded < *made) return false;
    const std::optional<std::string> text = ReadFileContents(dependencyFile);
    if (!text) return false;
    const std::optional<std::vector<std::string>> named = ParseDependencyRule(*text);
    if (!named) return false;

    std::vector<std::string> inputs;
    for (const std::string& name : *named) inputs.push_back(PathFromFolder(workDir, name));
    for (const std::string& extra : extraInputs)
        if (!extra.empty()) inputs.push_back(PathFromFolder(workDir, extra));
    return OlderThan(*made, inputs);
}

bool NewerThanAll(const std::string& output, const std::vector<std::string>& inputs) {
    const std::optional<FileTime> made = FileModifiedTime(output);
    return made && OlderThan(*made, inputs);
}

}  // namespace kobaru

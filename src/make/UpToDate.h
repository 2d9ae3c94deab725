#pragma once
// Whether a file the make would make again is still good: the judgement of a
// make that remakes only what changed. Every doubt (a missing file, an
// unreadable or corrupt dependency file, a file it names that is gone) means
// "make it again".
#include <string>
#include <vector>

namespace kobaru {

// A name as a tool in `folder` finds it: a name that starts at a root (or on
// Windows names its drive) as it is, any other inside the folder.
std::string PathFromFolder(const std::string& folder, const std::string& name);

// The dependency file our tools leave beside an output: its name with ".d"
// appended.
std::string DependencyFileOf(const std::string& output);

// A tool's output is up to date when it exists, its dependency file exists,
// was written no earlier than the output (a tool writes it only once the
// output is complete, so an output a killed tool left behind is newer than
// any dependency file) and names at least one file, and the output is newer
// than every file named there and every one of `extraInputs` (the subcommand
// file, say). Relative names are taken from workDir, the tool's folder.
bool OutputUpToDate(const std::string& output, const std::vector<std::string>& extraInputs,
                    const std::string& workDir);

// True when `output` exists and is newer than every input, all of which
// exist.
bool NewerThanAll(const std::string& output, const std::vector<std::string>& inputs);

}  // namespace kobaru

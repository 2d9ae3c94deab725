#pragma once
// The dependency file a tool leaves beside its output: the output's name with
// ".d" appended ("main.obj.d"), a make rule in the form GCC's -MD writes
// ("main.obj: main.c sample.h", blanks escaped "\ "), naming the output, its
// source and every file the source included.
//
// The GNU program writes the rule into a temporary file; it is put in place
// only once the output is complete, so the dependency file is never older
// than its output, and an output newer than its dependency file (one a
// killed tool left half-written) is never taken for a finished one. A tool
// that fails removes the dependency file of an earlier run with its output.
#include <string>
#include <vector>

#include "common/TempFile.h"

namespace kobaru::tools {

std::string DependencyFilePath(const std::string& output);

class DependencyFile {
public:
    // The temporary file is made in tmpFolder.
    DependencyFile(const std::string& tmpFolder, std::string output);

    // What the GNU compiler is given to write the rule for `output_`.
    std::vector<std::string> CompilerArgs() const;
    // What the GNU assembler is given (its rule names its -o file).
    std::vector<std::string> AssemblerArgs() const;

    // Puts the rule beside the output (a fresh file, replaced in one step).
    // False, with no dependency file left, when it cannot be written.
    bool Publish() const;

private:
    std::string output_;
    TempFile rule_;
};

// Removes the dependency file of `output`, if any.
void RemoveDependencyFile(const std::string& output);

}  // namespace kobaru::tools

#pragma once
// The dependency file a tool leaves beside its output: the output's name with
// ".d" appended ("main.obj.d"), a make rule in the form GCC's -MD writes
// ("main.obj: main.c sample.h", blanks escaped "\ "), naming the output, its
// source and every file the source included.
//
// The GNU program writes the rule into a temporary file; it is put in place
// (under a temporary name first, PendingOutput.h) only once the output is,
// so the dependency file is never older than its output, and the record of
// a step exists only for a step that finished. A tool that fails removes the
// dependency file of an earlier run with its output.
#include <string>
#include <vector>

#include "common/TempFile.h"

namespace kobaru::tools {

std::string DependencyFilePath(const std::string& output);

// A name as a make rule writes it: blanks and tabs escaped with a backslash
// (backslashes right before them doubled), "$" doubled; what the GNU
// assembler writes for its output.
std::string QuotedForMake(const std::string& name);

class DependencyFile {
public:
    // The temporary file is made in tmpFolder. `writtenAs` is the name the
    // GNU program writes `output` under until it is put in place; the
    // assembler's rule names it, and the rule put in place names `output`.
    DependencyFile(const std::string& tmpFolder, std::string output, std::string writtenAs);

    // What the GNU compiler is given to write the rule for `output`.
    std::vector<std::string> CompilerArgs() const;
    // What the GNU assembler is given (its rule names its -o file).
    std::vector<std::string> AssemblerArgs() const;

    // Puts the rule beside the output (a fresh file, replaced in one step).
    // False, with no dependency file left, when it cannot be written.
    bool Publish() const;

private:
    std::string output_;
    std::string writtenAs_;
    TempFile rule_;
};

// Removes the dependency file of `output`, if any.
void RemoveDependencyFile(const std::string& output);

}  // namespace kobaru::tools

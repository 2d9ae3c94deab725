#pragma once
// What the make does for each entry of the source list, in list order: the
// stale outputs it deletes first, then the tools it runs, each with the file
// it makes. The make runs the plan one entry after the other, or several
// entries at once; either way the steps of one entry keep their order.
#include <string>
#include <vector>

#include "project/ProjectData.h"
#include "settings/AppSettings.h"

namespace kobaru {

struct ToolRun {
    std::string commandLine;
    // The tool's program, the text commandLine begins with.
    std::string program;
    // The file the tool makes (as the make names it, from our current
    // folder), and the subcommand file it reads ("" when none).
    std::string output;
    std::string subcommandFile;
};

struct SourceStep {
    std::string entry;
    std::vector<std::string> deletions;  // deleted, when present, before the first tool
    std::vector<ToolRun> runs;           // none for an entry that is no source
};

// The ".obj" of every entry; for a C source its ".src" as well, then the
// compiler, and with ObjType "asmcode" the assembler over the ".src"; for an
// assembler source the assembler.
SourceStep PlanSourceStep(const TAppSettings& settings, const TProjectData& project,
                          const std::string& entry);
std::vector<SourceStep> PlanSourceSteps(const TAppSettings& settings, const TProjectData& project);

// Deletes a file the step is about to make again, when it is there. A
// failure is ignored: a file that stays is overwritten or reported by its
// tool.
void DeleteStaleOutput(const std::string& path);

// The files the link and the conversion make, as the make deletes them.
std::string LinkOutput(const TProjectData& project);
std::string ConversionOutput(const TProjectData& project);

// What the linker reads, as it finds them from the working folder: every
// entry's object (found by bare name), the libraries, the subcommand file and
// the objects and libraries that file names.
std::vector<std::string> LinkInputs(const TProjectData& project);

}  // namespace kobaru

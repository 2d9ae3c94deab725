/*
 * Rewrites the deletions and run outputs in its own copy of the plan, resolved against the folder
 * current during the call.
 */
#include "make/PlanFolder.h"

#include "platform/FileSystem.h"

namespace kobaru {

std::vector<SourceStep> AnchoredToCurrentFolder(std::vector<SourceStep> steps) {
    for (SourceStep& step : steps) {
        for (std::string& file : step.deletions) file = AbsolutePath(file);
        for (ToolRun& run : step.runs) run.output = AbsolutePath(run.output);
    }
    return steps;
}

}  // namespace kobaru

#pragma once
// The source steps of a make run several at a time. Each entry's tools run
// in their order on a thread of their own, each tool's output captured into
// a buffer of its own with the runner's usual limits; the outputs reach the
// result pane on the calling thread, in list order, each after the same
// separator and command line a make one tool after the other writes, so the
// pane ends up with exactly the text of such a make for the same outputs.
//
// Two entries that would make the same file (a.c and a.src both make a.obj)
// never run at once: the later one waits for the earlier one to end.
#include <string>
#include <vector>

#include "make/ChangeJudge.h"
#include "make/MakePlan.h"
#include "make/MakeState.h"
#include "make/RunToolWithStatus.h"

namespace kobaru {

// The most sources a make compiles at once.
inline constexpr int kMaxMakeJobs = 256;

struct ParallelMake {
    const ToolRunPorts& ports;  // the runner is called from several threads at once
    MakeState& state;
    const ChangeJudge& judge;
    bool dspCmdLine = false;
    std::string workDir;
    int jobs = 2;
};

// Runs the steps with at most `jobs` entries' tools at once. An entry's
// stale outputs are deleted right before its first tool starts; entries the
// judge finds up to date only get their line. While tools run, the window
// handles its events about every kEventPumpInterval. A stop requested
// through the state's Stop ends every running tool and starts no other; the
// outputs of what ran are shown, and the result is false.
bool RunStepsInParallel(const ParallelMake& make, const std::vector<SourceStep>& steps);

}  // namespace kobaru

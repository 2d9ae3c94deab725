#pragma once
// "デバッグ開始": what is out of date is made first (as a make of what changed
// would), and a make with errors, a stop or a program the simulator cannot
// hold start nothing, as for a run. Then the debugger (found as the
// simulator's programs are) loads the project's linked program, with the
// breakpoints kept beside the project, and runs it to main.
#include <string>
#include <vector>

#include "debug/DebugSession.h"
#include "make/MakeSequence.h"

namespace kobaru {

// True when the session holds the program, stopped at main.
bool StartDebugging(const MakePorts& ports, MakeState& state, const TAppSettings& settings,
                    const TProjectData& project, DebugSession& session);

// Keeps the breakpoints in the project's breakpoint file (BreakpointFile.h);
// nothing for a project that was never saved. Raises WriteError.
void KeepBreakpoints(const TProjectData& project, const std::vector<Breakpoint>& breakpoints);

}  // namespace kobaru

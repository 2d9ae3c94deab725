/*
 * Brings a project under the debugger and keeps its breakpoints between sessions. The session
 * prepares the debugger before the make begins; afterwards that preparation is either discarded or
 * followed by Start with a filled target. Both functions derive the breakpoint file and its base
 * folder from the project file's path, so what one writes the other reads back.
 */
#include "debug/DebugStart.h"

#include "debug/BreakpointFile.h"
#include "make/RunToolWithStatus.h"
#include "run/RunSequence.h"
#include "run/SimulatorPrograms.h"
#include "text/PathRules.h"

namespace kobaru {

bool StartDebugging(const MakePorts& ports, MakeState& state, const TAppSettings& settings,
                    const TProjectData& project, DebugSession& session) {
    // A copy, so the caller's own MakeChangedOnly setting stays as it was.
    TAppSettings changedOnly = settings;
    changedOnly.MakeChangedOnly = true;
    const std::string debugger = FindSimulatorProgram(kSimulatorDebugger, settings.CompilerPath);
    // gdb starts up while the make runs; it loads the program after it.
    if (!debugger.empty()) session.Prepare(debugger, project.WorkDir);
    const std::optional<MadeProgram> made =
        MakeProgramForSimulator(ports, state, changedOnly, project);
    // Covers both a make without a result and a result without a program.
    if (!made || !made->program) {
        session.Discard();
        return false;
    }
    if (debugger.empty()) {
        ShowToolLine(ports.pane, state, MissingSimulatorLine(kSimulatorDebugger));
        return false;
    }
    DebugTarget target;
    target.debugger = debugger;
    target.program = *made->program;
    target.workDir = project.WorkDir;
    target.breakpoints =
        ReadBreakpointFile(BreakpointFileOf(project.ProjectFile), FolderPart(project.ProjectFile));
    return session.Start(target);
}

void KeepBreakpoints(const TProjectData& project, const std::vector<Breakpoint>& breakpoints) {
    const std::string path = BreakpointFileOf(project.ProjectFile);
    if (path.empty()) return;
    WriteBreakpointFile(path, FolderPart(project.ProjectFile), breakpoints);
}

}  // namespace kobaru

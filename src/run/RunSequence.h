#pragma once
// "実行": the project's linked program run in the SuperH simulator. A make
// comes first and remakes what is out of date (what a make of what changed
// would); a make with errors, or one that was stopped, runs nothing. Then
// the program (<project>.abs) runs in the simulator found as
// SimulatorPrograms.h says, in the project's folder, with its output in the
// result pane after the make's, and one closing line.
#include <optional>
#include <string>

#include "make/MakeSequence.h"
#include "run/ProgramRun.h"

namespace kobaru {

// The line after a make whose errors keep the program from running.
inline constexpr const char* kNotRunForErrorsLine = "エラーがあるのでプログラムを実行しません";

// A line that stands for the program's output when it cannot run: the
// linked program is missing.
std::string MissingProgramLine(const std::string& program);

// What a program run in the simulator needs first, for the run command and
// the debugger alike: the make (what the settings ask for), then the checks.
// A make with errors, or one that was stopped, leaves no program; so does a
// linked program that is missing or whose sections meet in the simulator's
// memory, each told by its line in the pane.
struct MadeProgram {
    MakeOutcome make;
    std::optional<std::string> program;  // the linked program's path
};
// nullopt when the make did not start.
std::optional<MadeProgram> MakeProgramForSimulator(const MakePorts& ports, MakeState& state,
                                                   const TAppSettings& settings,
                                                   const TProjectData& project);

struct RunOutcome {
    MakeOutcome make;
    // The program's run; nullopt when it did not run (make errors, a stop,
    // no program, sections that meet in the simulator's memory, no simulator).
    std::optional<ProgramRunResult> program;
};

class RunSequence {
public:
    RunSequence(MakePorts ports, MakeState& state) : ports_(std::move(ports)), state_(state) {}

    // `settings` are used as they are; the window's command asks for
    // MakeChangedOnly in its copy. `project` is the live one: a make that
    // saves a never-saved project first leaves its new name there. A stop
    // requested through the state ends the make or the program, whichever
    // runs. nullopt when the make did not start.
    std::optional<RunOutcome> Run(const TAppSettings& settings, const TProjectData& project);

private:
    MakePorts ports_;
    MakeState& state_;
};

}  // namespace kobaru

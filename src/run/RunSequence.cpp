/*
 * Makes a project, checks that its linked program can run, and runs it in the simulator.
 * RunSequence::Run hands its ports and state to MakeProgramForSimulator and goes on only when a
 * program path comes back. The results nest: nullopt means no make took place, while an outcome
 * with an empty program means the make ran but a later step ended the command.
 */
#include "run/RunSequence.h"

#include <chrono>

#include "make/MakePlan.h"
#include "platform/FileSystem.h"
#include "run/SimulatorMemory.h"
#include "run/SimulatorPrograms.h"

namespace kobaru {

std::string MissingProgramLine(const std::string& program) {
    return "** " + program + " がありません。実行するプログラムがリンクされていません";
}

std::optional<MadeProgram> MakeProgramForSimulator(const MakePorts& ports, MakeState& state,
                                                   const TAppSettings& settings,
                                                   const TProjectData& project) {
    MakeSequence make(ports, state);
    const std::optional<MakeOutcome> made = make.Run(settings, project);
    if (!made) return std::nullopt;
    MadeProgram outcome{*made, std::nullopt};
    // Tested before the error count, so a stopped make that also had errors returns without the
    // line about errors.
    if (made->stopped) return outcome;
    if (made->counts.errors > 0) {
        ShowToolLine(ports.pane, state, kNotRunForErrorsLine);
        return outcome;
    }
    // Asked for only after the make, which may have given a never-saved project its name.
    const std::string program = LinkOutput(project);
    if (!FileExists(program)) {
        ShowToolLine(ports.pane, state, MissingProgramLine(program));
        return outcome;
    }
    // Only an image that was read and parsed can be refused here; otherwise the path is returned
    // unchecked.
    if (const std::optional<std::string> bytes = ReadFileContents(program)) {
        if (const std::optional<ElfImage> image = ReadElfImage(*bytes)) {
            if (const std::optional<std::string> refused = SectionsMeetInSimulatorMemory(*image)) {
                ShowToolLine(ports.pane, state, *refused);
                return outcome;
            }
        }
    }
    outcome.program = program;
    return outcome;
}

std::optional<RunOutcome> RunSequence::Run(const TAppSettings& settings,
                                           const TProjectData& project) {
    const std::optional<MadeProgram> made =
        MakeProgramForSimulator(ports_, state_, settings, project);
    if (!made) return std::nullopt;
    RunOutcome outcome{made->make, std::nullopt};
    // Nothing is shown here, as MakeProgramForSimulator has already written the line for errors, a
    // missing program or overlapping sections.
    if (!made->program) return outcome;
    const std::string simulator = FindSimulatorProgram(kSimulatorRunner, settings.CompilerPath);
    if (simulator.empty()) {
        ShowToolLine(ports_.pane, state_, MissingSimulatorLine(kSimulatorRunner));
        return outcome;
    }
    RunningScope running(state_);
    const ToolRunPorts toolPorts{ports_.pump, ports_.pane, ports_.status, ports_.runner};
    outcome.program = RunProgram(toolPorts, state_, settings.DspCmdLine, simulator, *made->program,
                                 project.WorkDir, std::chrono::seconds(settings.RunTimeLimit));
    return outcome;
}

}  // namespace kobaru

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

std::optional<RunOutcome> RunSequence::Run(const TAppSettings& settings,
                                           const TProjectData& project) {
    MakeSequence make(ports_, state_);
    const std::optional<MakeOutcome> made = make.Run(settings, project);
    if (!made) return std::nullopt;
    RunOutcome outcome{*made, std::nullopt};
    if (made->stopped) return outcome;
    if (made->counts.errors > 0) {
        ShowToolLine(ports_.pane, state_, kNotRunForErrorsLine);
        return outcome;
    }
    const std::string program = LinkOutput(project);
    if (!FileExists(program)) {
        ShowToolLine(ports_.pane, state_, MissingProgramLine(program));
        return outcome;
    }
    if (const std::optional<std::string> bytes = ReadFileContents(program)) {
        if (const std::optional<ElfImage> image = ReadElfImage(*bytes)) {
            if (const std::optional<std::string> refused = SectionsMeetInSimulatorMemory(*image)) {
                ShowToolLine(ports_.pane, state_, *refused);
                return outcome;
            }
        }
    }
    const std::string simulator = FindSimulatorProgram(kSimulatorRunner, settings.CompilerPath);
    if (simulator.empty()) {
        ShowToolLine(ports_.pane, state_, MissingSimulatorLine(kSimulatorRunner));
        return outcome;
    }
    RunningScope running(state_);
    const ToolRunPorts toolPorts{ports_.pump, ports_.pane, ports_.status, ports_.runner};
    outcome.program = RunProgram(toolPorts, state_, settings.DspCmdLine, simulator, program,
                                 project.WorkDir, std::chrono::seconds(settings.RunTimeLimit));
    return outcome;
}

}  // namespace kobaru

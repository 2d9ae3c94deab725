#include "make/MakeSequence.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "diag/ResultScan.h"
#include "make/CommandLines.h"
#include "make/RunToolWithStatus.h"
#include "make/SourceKind.h"
#include "make/ToolEnvironment.h"
#include "platform/FileSystem.h"

namespace kobaru {

namespace {

// Failures are ignored: a file that stays is overwritten or reported by
// its tool.
void DeleteIfExists(const std::string& path) {
    if (FileExists(path)) ::unlink(path.c_str());
}

// Keeps Running true for exactly the duration of one make, also when a step
// (the save) raises an error.
class RunningScope {
public:
    explicit RunningScope(bool& running) : running_(running) { running_ = true; }
    ~RunningScope() { running_ = false; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    bool& running_;
};

// Every step of the make in its order, each deleting the file it is about
// to make first; false when a step asked to stop (no later step runs).
bool RunToolChain(const TAppSettings& settings, const TProjectData& project,
                  const std::function<bool(const std::string&)>& runStep) {
    for (const std::string& entry : project.SrcFiles) {
        const SourceKind kind = SourceKindOf(entry);
        DeleteIfExists(ChangeExtension(entry, ".obj"));
        if (kind == SourceKind::CSource) {
            DeleteIfExists(AssemblerSourceFor(entry));
            if (!runStep(CompilerCommandLine(settings, project, entry))) return false;
            if (project.Options.ObjType == "asmcode" &&
                !runStep(AssemblerCommandLine(settings, project, AssemblerSourceFor(entry))))
                return false;
        } else if (kind == SourceKind::AssemblerSource) {
            if (!runStep(AssemblerCommandLine(settings, project, entry))) return false;
        }
    }
    DeleteIfExists(ChangeExtension(project.ProjectFile, ".abs"));
    if (!runStep(LinkerCommandLine(settings, project))) return false;
    if (settings.ObjConv) {
        DeleteIfExists(ChangeExtension(project.ProjectFile, ".mot"));
        if (!runStep(ConverterCommandLine(settings, project))) return false;
    }
    return true;
}

}  // namespace

std::string MakeSummaryText(const DiagnosticCounts& counts, std::chrono::milliseconds duration) {
    const long long tenths = (duration.count() + 50) / 100;
    char time[48];
    if (tenths < 600)
        std::snprintf(time, sizeof time, "%lld.%lld 秒", tenths / 10, tenths % 10);
    else
        std::snprintf(time, sizeof time, "%lld 分 %02lld 秒", tenths / 600, tenths / 10 % 60);
    char text[128];
    std::snprintf(text, sizeof text, "エラー %d　警告 %d　%s", counts.errors, counts.warnings,
                  time);
    return text;
}

bool CompilerConfigured(const std::string& compilerPath, IUserPort& user) {
    if (FileExists(compilerPath)) return true;
    user.Beep();
    user.Notice(kCompilerNotSetNotice);
    return false;
}

void MakeSequence::Run(const TAppSettings& liveSettings, const TProjectData& liveProject) {
    if (state_.Running) return;
    RunningScope running(state_.Running);

    if (!CompilerConfigured(liveSettings.CompilerPath, ports_.user)) return;
    if (liveProject.SrcFiles.empty()) {
        ports_.user.Beep();
        ports_.user.Notice(kNoSourcesNotice);
        return;
    }
    if (liveProject.ProjectFile.empty() && !(ports_.saveProjectAs && ports_.saveProjectAs()))
        return;

    const TAppSettings settings = liveSettings;
    const TProjectData project = liveProject;

    const auto started = std::chrono::steady_clock::now();
    state_.Stop.Reset();
    ports_.pane.Clear();
    auto buffer = std::make_unique<char[]>(kCaptureBufferSize);
    buffer[0] = '\0';
    SetToolEnvironment(settings.CompilerPath);
    state_.FirstRun = true;

    const ToolRunPorts toolPorts{ports_.pump, ports_.pane, ports_.status, ports_.runner};
    // Runs one tool, its output going into the pane as it comes; false once
    // the make is to stop.
    const auto runStep = [&](const std::string& commandLine) {
        RunToolWithStatus(toolPorts, state_, settings.DspCmdLine, commandLine, project.WorkDir,
                          buffer.get(), kCaptureCapacity);
        return !state_.Stop.Requested();
    };
    if (!RunToolChain(settings, project, runStep)) ports_.pane.AppendLine(kMakeStoppedLine);

    buffer.reset();
    const DiagnosticCounts counts = ScanResults(ports_.pane, ports_.status);
    ports_.user.Beep();
    ports_.status.SetMakeSummary(
        MakeSummaryText(counts, std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - started)));
}

}  // namespace kobaru

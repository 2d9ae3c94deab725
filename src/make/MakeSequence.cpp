#include "make/MakeSequence.h"

#include <unistd.h>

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

}  // namespace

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

    ports_.pane.Clear();
    auto buffer = std::make_unique<char[]>(kCaptureBufferSize);
    buffer[0] = '\0';
    SetToolEnvironment(settings.CompilerPath);
    state_.FirstRun = true;

    const ToolRunPorts toolPorts{ports_.pump, ports_.pane, ports_.status, ports_.runner};
    const auto runStep = [&](const std::string& commandLine) {
        RunToolWithStatus(toolPorts, state_, settings.DspCmdLine, commandLine, project.WorkDir,
                          buffer.get(), kCaptureCapacity);
        // The text up to its NUL, directly after what the pane holds.
        ports_.pane.AppendText(buffer.get());
    };

    for (const std::string& entry : project.SrcFiles) {
        const SourceKind kind = SourceKindOf(entry);
        DeleteIfExists(ChangeExtension(entry, ".obj"));
        if (kind == SourceKind::CSource) {
            DeleteIfExists(AssemblerSourceFor(entry));
            runStep(CompilerCommandLine(settings, project, entry));
            if (project.Options.ObjType == "asmcode")
                runStep(AssemblerCommandLine(settings, project, AssemblerSourceFor(entry)));
        } else if (kind == SourceKind::AssemblerSource) {
            runStep(AssemblerCommandLine(settings, project, entry));
        }
    }
    DeleteIfExists(ChangeExtension(project.ProjectFile, ".abs"));
    runStep(LinkerCommandLine(settings, project));
    if (settings.ObjConv) {
        DeleteIfExists(ChangeExtension(project.ProjectFile, ".mot"));
        runStep(ConverterCommandLine(settings, project));
    }

    buffer.reset();
    ScanResults(ports_.pane, ports_.status);
    ports_.user.Beep();
}

}  // namespace kobaru

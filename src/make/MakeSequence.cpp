#include "make/MakeSequence.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "diag/ResultScan.h"
#include "image/ProgramSize.h"
#include "make/ChangeJudge.h"
#include "make/CommandLines.h"
#include "make/MakePlan.h"
#include "make/ParallelSteps.h"
#include "make/PlanFolder.h"
#include "make/RunToolWithStatus.h"
#include "make/SourceKind.h"
#include "make/ToolEnvironment.h"
#include "platform/FileSystem.h"

namespace kobaru {

namespace {

using RunStep = std::function<bool(const ToolCommand&)>;
using ShowLine = std::function<void(const std::string&)>;

// The source list's steps one after the other, each deleting the files it is
// about to make first; false when a tool asked to stop (no later step runs).
bool RunStepsInOrder(const std::vector<SourceStep>& steps, const ChangeJudge& judge,
                     const RunStep& runStep, const ShowLine& showUpToDate) {
    for (const SourceStep& step : steps) {
        if (judge.SourceUpToDate(step)) {
            showUpToDate(step.entry);
            continue;
        }
        for (const std::string& file : step.deletions) DeleteStaleOutput(file);
        for (const ToolRun& run : step.runs)
            if (!runStep({run.commandLine, run.program})) return false;
    }
    return true;
}

// How far the link and the conversion went.
struct LinkSteps {
    bool linked = false;    // the link ran to its end or was left out as up to date
    bool finished = false;  // no tool asked to stop
};

// The link, and the conversion when it is on, each deleting its file first
// unless it is left out as up to date.
LinkSteps RunLinkAndConversion(const TAppSettings& settings, const TProjectData& project,
                               const ChangeJudge& judge, const RunStep& runStep,
                               const ShowLine& showUpToDate) {
    const ToolNames tools = ToolNamesFor(settings.CompilerPath);
    const bool link = !judge.LinkUpToDate();
    if (link) {
        DeleteStaleOutput(LinkOutput(project));
        if (!runStep({LinkerCommandLine(settings, project), tools.linker})) return {};
    } else {
        showUpToDate(LinkOutput(project));
    }
    if (!settings.ObjConv) return {true, true};
    if (judge.ConversionUpToDate(link)) {
        showUpToDate(ConversionOutput(project));
        return {true, true};
    }
    DeleteStaleOutput(ConversionOutput(project));
    return {true, runStep({ConverterCommandLine(settings, project), tools.converter})};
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

std::string MakePanelText(const DiagnosticCounts& counts, std::chrono::milliseconds duration,
                          const std::optional<ProgramSize>& programSize) {
    std::string text = MakeSummaryText(counts, duration);
    if (programSize) text += "　" + ProgramSizeText(*programSize);
    return text;
}

bool QuoteEndsCommandLine(const std::string& entry) {
    return entry.find('"') != std::string::npos && SourceKindOf(entry) != SourceKind::Other;
}

std::string QuoteInSourceNotice(const std::string& entry) {
    return "ファイル名に \" を含むソースファイルはコンパイルできません: " + entry;
}

bool CompilerConfigured(const std::string& compilerPath, IUserPort& user) {
    if (FileExists(compilerPath)) return true;
    user.Beep();
    user.Notice(kCompilerNotSetNotice);
    return false;
}

std::optional<MakeOutcome> MakeSequence::Run(const TAppSettings& liveSettings,
                                             const TProjectData& liveProject) {
    if (state_.Running) return std::nullopt;
    RunningScope running(state_);

    if (!CompilerConfigured(liveSettings.CompilerPath, ports_.user)) return std::nullopt;
    if (liveProject.SrcFiles.empty()) {
        ports_.user.Beep();
        ports_.user.Notice(kNoSourcesNotice);
        return std::nullopt;
    }
    for (const std::string& entry : liveProject.SrcFiles) {
        if (!QuoteEndsCommandLine(entry)) continue;
        ports_.user.Beep();
        ports_.user.Notice(QuoteInSourceNotice(entry));
        return std::nullopt;
    }
    if (liveProject.ProjectFile.empty() && !(ports_.saveProjectAs && ports_.saveProjectAs()))
        return std::nullopt;

    const TAppSettings settings = liveSettings;
    const TProjectData project = liveProject;

    const auto started = std::chrono::steady_clock::now();
    ports_.pane.Clear();
    auto buffer = std::make_unique_for_overwrite<char[]>(kCaptureBufferSize);
    buffer[0] = '\0';
    SetToolEnvironment(settings.CompilerPath);
    state_.FirstRun = true;

    const ToolRunPorts toolPorts{ports_.pump, ports_.pane, ports_.status, ports_.runner};
    // Runs one tool, its output going into the pane as it comes; false once
    // the make is to stop.
    const auto runStep = [&](const ToolCommand& command) {
        RunToolWithStatus(toolPorts, state_, settings.DspCmdLine, command, project.WorkDir,
                          buffer.get(), kCaptureCapacity);
        return !state_.Stop.Requested();
    };
    const ShowLine showUpToDate = [&](const std::string& file) {
        ShowToolLine(ports_.pane, state_, UpToDateLine(file));
    };

    const ChangeJudge judge(settings, project);
    const std::vector<SourceStep> steps =
        AnchoredToCurrentFolder(PlanSourceSteps(settings, project));
    // A stop asked for before the first step leaves every file as it is.
    const bool sourcesMade =
        !state_.Stop.Requested() &&
        (settings.MakeJobs > 1 ? RunStepsInParallel({toolPorts, state_, judge, settings.DspCmdLine,
                                                     project.WorkDir, settings.MakeJobs},
                                                    steps)
                               : RunStepsInOrder(steps, judge, runStep, showUpToDate));
    const LinkSteps link =
        sourcesMade ? RunLinkAndConversion(settings, project, judge, runStep, showUpToDate)
                    : LinkSteps();
    const bool finished = link.finished;
    // Only a make that went through to its end may say what the outputs were
    // made with.
    if (finished)
        judge.RecordMake();
    else
        ports_.pane.AppendLine(kMakeStoppedLine);

    buffer.reset();
    const DiagnosticCounts counts = ScanResults(ports_.pane, ports_.status);
    // The program is whatever the link left: a failed link leaves none.
    std::optional<ProgramSize> programSize;
    if (link.linked) programSize = ReadProgramSize(LinkOutput(project));
    ports_.user.Beep();
    ports_.status.SetMakeSummary(MakePanelText(
        counts,
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                              started),
        programSize));
    return MakeOutcome{counts, !finished, programSize};
}

}  // namespace kobaru

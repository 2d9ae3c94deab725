#include "cli/MakeCommand.h"

#include "cli/ConsolePorts.h"
#include "cli/MakeCommandLine.h"
#include "make/MakeSequence.h"
#include "platform/FileSystem.h"
#include "platform/ProgramSearch.h"
#include "platform/ToolRunner.h"
#include "project/ProjectFile.h"
#include "run/RunSequence.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsRules.h"
#include "text/Errors.h"
#include "text/PathRules.h"

namespace kobaru {

namespace {

constexpr const char* kProgram = "kobaru-make: ";
constexpr const char* kVersion = "kobaru-make 0.23";

int UsageError(std::ostream& err, const std::string& message) {
    err << kProgram << message << "\n"
        << "使い方: kobaru-make [オプション] プロジェクトファイル.prj"
           " （詳しくは kobaru-make --help）\n";
    return kMakeCannotRun;
}

int CannotRun(std::ostream& err, const std::string& message) {
    err << kProgram << message << "\n";
    return kMakeCannotRun;
}

// The settings as the window would have them, then the command line's.
TAppSettings LoadSettings(const MakeCommandOptions& options, const std::string& executablePath) {
    const std::string besideExecutable = DefaultSettingsFile(executablePath);
    TAppSettings settings =
        ReadSettingsFile(options.settingsFile.value_or(besideExecutable)).Settings;
    DetectCompiler(besideExecutable, settings);
    if (options.compiler) settings.CompilerPath = AbsolutePath(*options.compiler);
    settings.MakeJobs = options.jobs;
    settings.MakeChangedOnly = options.changedOnly;
    if (options.runTimeout > 0) settings.RunTimeLimit = options.runTimeout;
    return settings;
}

// The status of a make with --run that made its program without errors, and
// the closing line that says what it was.
int RunVerdict(const std::optional<ProgramRunResult>& program, int timeLimit, std::ostream& err) {
    if (!program) {
        err << kProgram << "プログラムを実行できませんでした\n";
        return kRunCannotRun;
    }
    switch (program->end) {
        case ProgramEnd::Exited:
            err << kProgram << "プログラムの終了コード " << program->exitCode << "\n";
            return program->exitCode;
        case ProgramEnd::Stopped:
            err << kProgram << "プログラムを中止しました\n";
            return kMakeCannotRun;
        case ProgramEnd::TimedOut:
            err << kProgram << "プログラムを打ち切りました（制限時間 " << timeLimit << " 秒）\n";
            return kRunTimedOut;
        case ProgramEnd::Fault:
            err << kProgram << "プログラムが異常終了しました: " << program->fault << "\n";
            return kRunCannotRun;
        case ProgramEnd::NotStarted: break;
    }
    err << kProgram << "シミュレータを起動できませんでした\n";
    return kRunCannotRun;
}

}  // namespace

std::string DefaultSettingsFile(const std::string& executablePath) {
    return JoinWithSeparatorIfNeeded(FolderPart(executablePath), "kobaru.ini");
}

int RunMakeCommand(const std::vector<std::string>& args, const std::string& executablePath,
                   std::ostream& out, std::ostream& err, MakeState& state) {
    const ParsedMakeCommand parsed = ParseMakeCommandLine(args);
    if (!parsed.options) return UsageError(err, parsed.error);
    const MakeCommandOptions& options = *parsed.options;
    if (options.help) {
        out << MakeCommandHelp();
        return kMakeClean;
    }
    if (options.version) {
        out << kVersion << "\n";
        return kMakeClean;
    }

    // A settings file named on the command line must be there: a make with
    // the defaults instead would pass unnoticed.
    if (options.settingsFile) {
        bool missing = false;
        if (!ReadFileContents(*options.settingsFile, &missing))
            return CannotRun(err, "設定ファイル " + *options.settingsFile +
                                      (missing ? " がありません" : " を読めません"));
    }

    ConsoleUserPort user(err);
    TAppSettings settings = LoadSettings(options, executablePath);

    // The project as the window's start-up restore reads it: from its own
    // folder, which stays the current folder, so bare names resolve there.
    const std::string projectFile = AbsolutePath(options.project);
    bool missing = false;
    if (!ReadFileContents(projectFile, &missing) && missing)
        return CannotRun(
            err, projectFile + " がありません。保存されたことのないプロジェクトはメイクできません");
    const std::string projectFolder = FolderPart(projectFile);
    if (!SetCurrentFolder(projectFolder))
        return CannotRun(err, projectFolder + " に移動できません");
    TProjectData project;
    if (!ReadProjectFile(projectFile, project, settings.CompilerPath, user)) return kMakeCannotRun;
    if (project.Modified && options.saveRepairs) {
        try {
            WriteProjectFile(projectFile, project, user);
        } catch (const WriteError& error) {
            return CannotRun(err, error.what());
        }
    }
    project.ProjectFile = projectFile;
    project.WorkDir = projectFolder;

    // The window would start the compiler and show nothing; a build server
    // needs to hear of it.
    if (FileExists(settings.CompilerPath) && !IsExecutableFile(settings.CompilerPath))
        return CannotRun(err, settings.CompilerPath + " を起動できません");

    ConsoleResultPane pane(out);
    SilentStatusBar status;
    NoEventPump pump;
    ProcessToolRunner runner;
    const MakePorts ports{user, pane, status, pump, runner, nullptr};
    std::optional<MakeOutcome> outcome;
    std::optional<ProgramRunResult> program;
    if (options.run) {
        const std::optional<RunOutcome> ran = RunSequence(ports, state).Run(settings, project);
        if (ran) {
            outcome = ran->make;
            program = ran->program;
        }
    } else {
        outcome = MakeSequence(ports, state).Run(settings, project);
    }
    pane.FinishOutput();
    if (!outcome) return kMakeCannotRun;

    // A stopped make says so before the counts, which are those of what ran.
    if (outcome->stopped) err << kProgram << kMakeStoppedLine << "\n";
    // The counts the window's status bar shows after a make, and the size of
    // the program when the make left one.
    err << kProgram << "エラー " << outcome->counts.errors << " 件、警告 "
        << outcome->counts.warnings << " 件";
    if (const std::optional<ProgramSize>& size = outcome->programSize)
        err << "、ROM " << size->rom << " バイト、RAM " << size->ram << " バイト";
    err << "\n";
    if (outcome->stopped) return kMakeCannotRun;
    if (outcome->counts.errors > 0) return kMakeFoundErrors;
    if (!options.run) return kMakeClean;
    return RunVerdict(program, settings.RunTimeLimit, err);
}

}  // namespace kobaru

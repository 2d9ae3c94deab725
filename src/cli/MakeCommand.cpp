#include "cli/MakeCommand.h"

#include "cli/ConsolePorts.h"
#include "cli/MakeCommandLine.h"
#include "make/MakeSequence.h"
#include "platform/FileSystem.h"
#include "platform/ProgramSearch.h"
#include "platform/ToolRunner.h"
#include "project/ProjectFile.h"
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
    return settings;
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
    MakeSequence make({user, pane, status, pump, runner, nullptr}, state);
    const std::optional<MakeOutcome> outcome = make.Run(settings, project);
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
    return outcome->counts.errors > 0 ? kMakeFoundErrors : kMakeClean;
}

}  // namespace kobaru

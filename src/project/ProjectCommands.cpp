/*
 * Creates, opens, saves and restores projects, keeping the project path, the working folder, the
 * process's current folder and the status bar in step. New and open first offer to save pending
 * changes and give up if that save does not happen. Open and save take over the chosen path only
 * after the file was read or written, whereas startup settles the path first and then reads.
 */
#include "project/ProjectCommands.h"

#include "platform/FileSystem.h"
#include "project/ProjectFile.h"
#include "text/PathRules.h"

namespace kobaru {

namespace {

// Points the project at a file it was just read from or written to.
void TakeProjectPath(TProjectData& project, const std::string& path, IStatusBar& statusBar) {
    project.ProjectFile = path;
    project.WorkDir = FolderPart(path);
    SetCurrentFolder(project.WorkDir);
    statusBar.SetProjectText(project.ProjectFile);
}

bool HasLineBreak(const std::string& path) {
    return path.find_first_of("\r\n") != std::string::npos;
}

// False (after telling the user) for a path the settings file cannot hold.
bool AcceptablePath(const std::string& path, IUserPort& user) {
    if (!HasLineBreak(path)) return true;
    user.Beep();
    user.Notice(kLineBreakInPathMessage);
    return false;
}

}  // namespace

// False only when the user wanted to save and the save reported failure or cancellation. Answering
// No gives true, so the caller goes on and the changes are given up.
bool OfferToSaveChanges(const TProjectData& project, IUserPort& user,
                        const std::function<bool()>& saveProjectAs) {
    if (project.Modified != 1) return true;
    if (!user.AskYesNo(kSaveChangesQuestion, kSaveChangesCaption)) return true;
    return saveProjectAs();
}

void NewProject(TProjectData& project, IUserPort& user, IStatusBar& statusBar,
                const std::function<bool()>& saveProjectAs) {
    if (!OfferToSaveChanges(project, user, saveProjectAs)) return;
    project.SrcFiles.clear();
    project.EditFiles.clear();
    project.ProjectFile.clear();
    statusBar.SetProjectText(project.ProjectFile);
    // Only the extra command texts and the library slots are reset; the CPU type, object type,
    // optimisation settings and WorkDir carry over into the new project.
    project.Options.CmpSubCmd.clear();
    project.Options.AsmSubCmd.clear();
    project.Options.LnkSubCmd.clear();
    for (std::string& lib : project.Options.LibFiles) lib.clear();
    project.Modified = 0;

    user.Beep();
    user.Notice(
        "新規プロジェクトの作成\r\n"
        "\r\n"
        "　・［コンパイルするファイル］にソースファイルの登録\r\n"
        "　・［プロジェクト -> メイクオプション］の設定\r\n"
        "\r\n"
        "　をしてから\r\n"
        "\r\n"
        "　・［プロジェクト -> プロジェクトの保存］\r\n"
        "\r\n"
        "　を実行してください");
}

void OpenProject(TProjectData& project, const std::string& compilerPath, IUserPort& user,
                 IFileDialogs& dialogs, IStatusBar& statusBar, IResultPane& resultPane,
                 const std::function<bool()>& saveProjectAs) {
    if (!OfferToSaveChanges(project, user, saveProjectAs)) return;
    FileDialogRequest request;
    request.title = "プロジェクトファイルの読み込み";
    request.initialDir = project.WorkDir;
    request.filter = kProjectFilter;
    const auto chosen = dialogs.OpenFile(request);
    if (!chosen) return;
    OpenProjectFile(project, *chosen, compilerPath, user, statusBar, resultPane);
}

bool OpenProjectFile(TProjectData& project, const std::string& path,
                     const std::string& compilerPath, IUserPort& user, IStatusBar& statusBar,
                     IResultPane& resultPane) {
    if (!AcceptablePath(path, user)) return false;
    const std::string previousFolder = CurrentFolder();
    // The move comes before the read, so relative names looked up during it start from the
    // project's folder. A read that reports failure moves back to the previous folder.
    SetCurrentFolder(FolderPart(path));
    if (!ReadProjectFile(path, project, compilerPath, user)) {
        SetCurrentFolder(previousFolder);
        return false;
    }
    resultPane.Clear();
    user.Beep();
    user.Notice(path + " を読み込みました");
    // Comes last, so a failed read leaves the status bar, WorkDir and the result pane as they
    // were.
    TakeProjectPath(project, path, statusBar);
    return true;
}

bool SaveProjectAs(TProjectData& project, IUserPort& user, IFileDialogs& dialogs,
                   IStatusBar& statusBar) {
    FileDialogRequest request;
    request.title = "プロジェクトファイルの保存";
    request.initialDir = project.WorkDir;
    request.fileName = project.ProjectFile;
    request.filter = kProjectFilter;
    request.defaultExt = "prj";
    const auto chosen = dialogs.SaveFile(request);
    // Cancelling and a refused path both give false, which OfferToSaveChanges hands on as a reason
    // to stop.
    if (!chosen || !AcceptablePath(*chosen, user)) return false;

    // If the write throws, neither the notice nor the path change follows, and the project stays
    // tied to its former file.
    WriteProjectFile(*chosen, project, user);
    user.Beep();
    user.Notice(*chosen + " を保存しました");
    TakeProjectPath(project, *chosen, statusBar);
    return true;
}

bool FindDefaultProject(const std::string& executableFolder, TProjectData& project) {
    // The search folder below is relative, so the current folder must be the executable's first:
    // from "C:\K\BIN" it means "C:\K\@PRJ00". The current folder stays there afterwards, found or
    // not.
    SetCurrentFolder(executableFolder);
    const std::string folder = std::string("..") + PathSeparator() + "@PRJ00";
    for (const std::string& name : ListFiles(folder, "*.prj")) {
        if (HasLineBreak(name)) continue;
        project.ProjectFile = AbsolutePath(folder + PathSeparator() + name);
        // The first usable name in listing order wins. Its path is made absolute while the current
        // folder still fits, because the caller may move elsewhere next.
        return true;
    }
    return false;
}

void RestoreProjectAtStartup(TProjectData& project, const std::string& compilerPath,
                             const std::string& executableFolder, IUserPort& user,
                             IStatusBar& statusBar) {
    if (project.ProjectFile.empty()) {
        // The result is not needed: default options apply either way, and without a match
        // ProjectFile simply stays empty.
        FindDefaultProject(executableFolder, project);
        ApplyDefaultMakeOptions(project.Options);
    } else {
        // A relative path is the starting folder's: it must not be looked up
        // again from the project's folder once we have moved there.
        project.ProjectFile = AbsolutePath(project.ProjectFile);
        const std::string folder = FolderPart(project.ProjectFile);
        if (FolderExists(folder)) SetCurrentFolder(folder);
        // The result is ignored, so after a failed read the steps below still derive WorkDir and
        // the status text from ProjectFile.
        ReadProjectFile(project.ProjectFile, project, compilerPath, user);
    }
    project.WorkDir = FolderPart(project.ProjectFile);
    // Matters most for a project found by FindDefaultProject, which left the current folder at the
    // executable's.
    if (FolderExists(project.WorkDir)) SetCurrentFolder(project.WorkDir);
    statusBar.SetProjectText(project.ProjectFile);
}

}  // namespace kobaru

#include "diag/EditorLauncher.h"

#include <algorithm>

#include "diag/DiagnosticParser.h"
#include "diag/EditorArguments.h"
#include "platform/FileSystem.h"

namespace kobaru {

std::string EditorFileName(std::string_view name) {
    if (!name.empty() && (name.front() == '-' || name.front() == '+'))
        return "./" + std::string(name);
    return std::string(name);
}

bool EditorConfigured(const std::string& editorPath, IUserPort& user) {
    if (FileExists(editorPath)) return true;
    user.Beep();
    user.Notice(kEditorNotSetNotice);
    return false;
}

void JumpToDiagnostic(const TAppSettings& settings, const TProjectData& project,
                      const IResultPane& pane, IUserPort& user, IProgramStarter& starter) {
    const ParsedDiagnostic parsed = ParseDiagnosticLine(pane.LineText(pane.CaretLine()));
    if (!parsed.HasPlace()) return;
    OpenEditorAt(parsed.fileName, parsed.result, settings, project, user, starter);
}

void OpenEditorAt(const std::string& fileName, int line, const TAppSettings& settings,
                  const TProjectData& project, IUserPort& user, IProgramStarter& starter) {
    const int shownLine = settings.HideFlag ? std::max(0, line - 1) : line;
    // The file name comes from tool output or debug information: it only
    // ever becomes (part of) one argument, never text that a shell or the
    // splitting could read.
    const auto args = EditorArgumentList(settings.EditorArg, EditorFileName(fileName), shownLine,
                                         settings.MifesFlag);
    if (!EditorConfigured(settings.EditorPath, user)) return;
    if (!args) return;  // parameters too long for the editor's line
    starter.StartDetached(settings.EditorPath, *args, project.WorkDir);
}

void OpenListEntry(std::string_view selectedEntry, const TAppSettings& settings,
                   const TProjectData& project, IUserPort& user, IProgramStarter& starter) {
    if (!EditorConfigured(settings.EditorPath, user)) return;
    if (selectedEntry.empty()) return;
    const std::string fileName = EditorFileName(selectedEntry);
    // The quoted entry must fit the parameter text, as any parameters must.
    if (fileName.size() + 2 > kEditorParametersLimit) return;
    starter.StartDetached(settings.EditorPath, {fileName}, project.WorkDir);
}

}  // namespace kobaru

#pragma once
// Starting the user's editor: at the file and line of a diagnostic the caret
// stands on in the result pane, or on a file list entry.
#include <string>
#include <string_view>

#include "ports/ProgramStarter.h"
#include "ports/ResultPane.h"
#include "ports/UserPort.h"
#include "project/ProjectData.h"
#include "settings/AppSettings.h"

namespace kobaru {

inline constexpr const char* kEditorNotSetNotice = "エディタを設定してください";

// The file name as the editor gets it: a name beginning with "-" or "+"
// (from tool output, say a "#line 1 \"+!touch x\"" in a source, or a list
// entry) gets "./" in front, so no editor can take it for an option or a
// command; any other name, absolute ones among them, is unchanged.
std::string EditorFileName(std::string_view name);

// True when editorPath names an existing file; otherwise beeps, shows
// "エディタを設定してください" and gives false.
bool EditorConfigured(const std::string& editorPath, IUserPort& user);

// On a result pane double-click: parses the caret's line and, for a
// diagnostic with a place, starts the editor with the expanded argument
// template in WorkDir (the line lowered by one, not below 0, in Hidemaru
// mode). Any other line does nothing, and asks nothing of the user. The
// file name goes through EditorFileName.
void JumpToDiagnostic(const TAppSettings& settings, const TProjectData& project,
                      const IResultPane& pane, IUserPort& user, IProgramStarter& starter);

// The editor at a file and line, as a diagnostic's double-click starts it
// (the debugger's "エディタで開く" does the same for the line it shows).
void OpenEditorAt(const std::string& fileName, int line, const TAppSettings& settings,
                  const TProjectData& project, IUserPort& user, IProgramStarter& starter);

// On a list double-click, with the selected entry's text ("" when nothing is
// selected): starts the editor on that file in every launch mode, the
// template taking no part; the entry goes through EditorFileName.
void OpenListEntry(std::string_view selectedEntry, const TAppSettings& settings,
                   const TProjectData& project, IUserPort& user, IProgramStarter& starter);

}  // namespace kobaru

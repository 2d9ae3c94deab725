#pragma once
// The settings file: sections Position, Font and Setting. Read once at
// start (every missing or unreadable value gives its default), written once
// at a confirmed close, all keys in one atomic replace.
#include <string>

#include "settings/AppSettings.h"
#include "text/TextCodec.h"

namespace kobaru {

// What the file holds: the settings and the last project's path, which the
// caller hands to TProjectData::ProjectFile.
struct SettingsFileValues {
    TAppSettings Settings;
    std::string ProjectFile;
};

// The run-time limit as read: 0 (none) to kMaxRunTimeLimit seconds; a
// negative value is no limit, a larger one the largest.
inline constexpr int kMaxRunTimeLimit = 86400;
int ClampedRunTimeLimit(int seconds);

// Reads every key in the order of the start-up (Position, Font, Setting).
SettingsFileValues ReadSettingsFile(const std::string& path, CodePage codePage = kSystemCodePage);

// Writes every key, changed or not, in the order of the close (Position: Top,
// Left, Width, Height, SHeight, SWidth; Font: BColor, Name, Color, Size, Bold,
// Italic, Underline, StrikeOut, SizeLB; Setting: CompilerPath, EditorPath,
// EditorArg, ObjConv, DspCmdLine, HideFlag, MifesFlag, DspFnamOnly,
// ProjectFile), which is also the layout of a new file; then MakeJobs,
// MakeChangedOnly, SeverityColors and RunTimeLimit, only when they differ
// from their defaults (a key at its default is removed). Other lines of an
// existing file stay. Throws WriteError ("<path> に書き込めません") and leaves
// the file as it was when it cannot be written: no key of that save is kept.
void WriteSettingsFile(const std::string& path, const TAppSettings& settings,
                       const std::string& projectFile, CodePage codePage = kSystemCodePage);

}  // namespace kobaru

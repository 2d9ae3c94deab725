/*
 * Carries the program's settings between TAppSettings and the INI file, one key per field, with
 * the project file's path travelling beside them. Reading gives a missing key the value a default
 * TAppSettings holds; writing loads the existing file first and changes it in memory. Key names
 * are spelled out separately in both functions, so a new field needs a line in each, and the
 * spelling must agree or a written value is not read back.
 */
#include "settings/SettingsFile.h"

#include "settings/IniFile.h"

namespace kobaru {

namespace {
constexpr const char* kPosition = "Position";
constexpr const char* kFont = "Font";
constexpr const char* kSetting = "Setting";
}  // namespace

// A negative limit becomes 0, which means no limit, so -5 does not cut a run short; one above
// kMaxRunTimeLimit is lowered to it.
int ClampedRunTimeLimit(int seconds) {
    if (seconds < 0) return 0;
    return seconds > kMaxRunTimeLimit ? kMaxRunTimeLimit : seconds;
}

SettingsFileValues ReadSettingsFile(const std::string& path, CodePage codePage) {
    const IniFile ini(path, codePage);
    SettingsFileValues values;
    TAppSettings& s = values.Settings;
    const TAppSettings d;  // the defaults

    s.Left = ini.ReadInteger(kPosition, "Left", d.Left);
    s.Top = ini.ReadInteger(kPosition, "Top", d.Top);
    s.Width = ini.ReadInteger(kPosition, "Width", d.Width);
    s.Height = ini.ReadInteger(kPosition, "Height", d.Height);
    s.SHeight = ini.ReadInteger(kPosition, "SHeight", d.SHeight);
    s.SWidth = ini.ReadInteger(kPosition, "SWidth", d.SWidth);

    // Colours may stand in the file as decimal or hexadecimal: "$4000" reads as 16384, the default
    // here. Writing turns them into decimal.
    s.BColor = ini.ReadInteger(kFont, "BColor", d.BColor);
    s.Name = ini.ReadString(kFont, "Name", d.Name);
    s.Color = ini.ReadInteger(kFont, "Color", d.Color);
    s.Size = ini.ReadInteger(kFont, "Size", d.Size);
    s.Bold = ini.ReadBool(kFont, "Bold", d.Bold);
    s.Italic = ini.ReadBool(kFont, "Italic", d.Italic);
    s.Underline = ini.ReadBool(kFont, "Underline", d.Underline);
    s.StrikeOut = ini.ReadBool(kFont, "StrikeOut", d.StrikeOut);
    s.SizeLB = ini.ReadInteger(kFont, "SizeLB", d.SizeLB);

    s.CompilerPath = ini.ReadString(kSetting, "CompilerPath", d.CompilerPath);
    s.EditorPath = ini.ReadString(kSetting, "EditorPath", d.EditorPath);
    s.EditorArg = ini.ReadString(kSetting, "EditorArg", d.EditorArg);
    s.HideFlag = ini.ReadBool(kSetting, "HideFlag", d.HideFlag);
    s.MifesFlag = ini.ReadBool(kSetting, "MifesFlag", d.MifesFlag);
    s.ObjConv = ini.ReadBool(kSetting, "ObjConv", d.ObjConv);
    s.DspCmdLine = ini.ReadBool(kSetting, "DspCmdLine", d.DspCmdLine);
    s.DspFnamOnly = ini.ReadBool(kSetting, "DspFnamOnly", d.DspFnamOnly);
    // ProjectFile has no field in TAppSettings, so it comes back beside the settings; a missing
    // key gives an empty path.
    values.ProjectFile = ini.ReadString(kSetting, "ProjectFile", "");
    s.MakeJobs = ini.ReadInteger(kSetting, "MakeJobs", d.MakeJobs);
    s.MakeChangedOnly = ini.ReadBool(kSetting, "MakeChangedOnly", d.MakeChangedOnly);
    s.SeverityColors = ini.ReadBool(kSetting, "SeverityColors", d.SeverityColors);
    s.RunTimeLimit = ClampedRunTimeLimit(ini.ReadInteger(kSetting, "RunTimeLimit", d.RunTimeLimit));
    return values;
}

void WriteSettingsFile(const std::string& path, const TAppSettings& s,
                       const std::string& projectFile, CodePage codePage) {
    // Starting from the file's present text keeps its other keys, unknown lines and line order; an
    // empty document would drop them.
    IniFile ini(path, codePage);
    ini.WriteInteger(kPosition, "Top", s.Top);
    ini.WriteInteger(kPosition, "Left", s.Left);
    ini.WriteInteger(kPosition, "Width", s.Width);
    ini.WriteInteger(kPosition, "Height", s.Height);
    ini.WriteInteger(kPosition, "SHeight", s.SHeight);
    ini.WriteInteger(kPosition, "SWidth", s.SWidth);

    ini.WriteInteger(kFont, "BColor", s.BColor);
    // Text holding CR or LF raises WriteError here, before Save, and the file stays as it was.
    ini.WriteString(kFont, "Name", s.Name);
    ini.WriteInteger(kFont, "Color", s.Color);
    ini.WriteInteger(kFont, "Size", s.Size);
    ini.WriteBool(kFont, "Bold", s.Bold);
    ini.WriteBool(kFont, "Italic", s.Italic);
    ini.WriteBool(kFont, "Underline", s.Underline);
    ini.WriteBool(kFont, "StrikeOut", s.StrikeOut);
    ini.WriteInteger(kFont, "SizeLB", s.SizeLB);

    ini.WriteString(kSetting, "CompilerPath", s.CompilerPath);
    ini.WriteString(kSetting, "EditorPath", s.EditorPath);
    ini.WriteString(kSetting, "EditorArg", s.EditorArg);
    ini.WriteBool(kSetting, "ObjConv", s.ObjConv);
    ini.WriteBool(kSetting, "DspCmdLine", s.DspCmdLine);
    ini.WriteBool(kSetting, "HideFlag", s.HideFlag);
    ini.WriteBool(kSetting, "MifesFlag", s.MifesFlag);
    ini.WriteBool(kSetting, "DspFnamOnly", s.DspFnamOnly);
    ini.WriteString(kSetting, "ProjectFile", projectFile);
    // Keys beyond the seed's appear only while their values differ from the
    // defaults, so a user who never changes them keeps the file's layout.
    const TAppSettings d;
    // With the default of 1, a value of 4 writes "MakeJobs=4" and going back to 1 removes the
    // line; the missing key then reads as 1 again.
    if (s.MakeJobs != d.MakeJobs)
        ini.WriteInteger(kSetting, "MakeJobs", s.MakeJobs);
    else
        ini.RemoveKey(kSetting, "MakeJobs");
    if (s.MakeChangedOnly != d.MakeChangedOnly)
        ini.WriteBool(kSetting, "MakeChangedOnly", s.MakeChangedOnly);
    else
        ini.RemoveKey(kSetting, "MakeChangedOnly");
    // This default is true, so the key is written as 0 or not at all.
    if (s.SeverityColors != d.SeverityColors)
        ini.WriteBool(kSetting, "SeverityColors", s.SeverityColors);
    else
        ini.RemoveKey(kSetting, "SeverityColors");
    if (s.RunTimeLimit != d.RunTimeLimit)
        ini.WriteInteger(kSetting, "RunTimeLimit", s.RunTimeLimit);
    else
        ini.RemoveKey(kSetting, "RunTimeLimit");
    // The calls above change memory alone; this is the one point where the file is written.
    ini.Save();
}

}  // namespace kobaru

#pragma once
// The program-wide settings, one field per key of the settings file, grouped
// by section and in the order of the file's table, with the defaults a
// missing key reads as.
#include <string>

namespace kobaru {

struct TAppSettings {
    // [Position]
    int Left = 0;
    int Top = 0;
    int Width = 600;
    int Height = 380;
    int SHeight = 80;
    int SWidth = 131;
    // [Font]
    int BColor = 16384;  // 0x00BBGGRR, dark green
    std::string Name = "ＭＳ ゴシック";
    int Color = 16777215;  // white
    int Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int SizeLB = 9;
    // [Setting]
    std::string CompilerPath;
    std::string EditorPath;
    std::string EditorArg = "%F";
    bool HideFlag = false;
    bool MifesFlag = false;
    bool ObjConv = true;
    bool DspCmdLine = false;
    bool DspFnamOnly = false;
    // Beyond the seed's keys, written only when they differ from these
    // defaults: how many sources the make compiles at once, whether it
    // leaves out what is up to date, and whether diagnostic lines are
    // coloured by severity.
    int MakeJobs = 1;
    bool MakeChangedOnly = false;
    bool SeverityColors = true;
    // The longest a program run in the simulator may take, in seconds
    // (0: no limit; the user stops it).
    int RunTimeLimit = 0;
    // ProjectFile lives in TProjectData::ProjectFile; the settings file only
    // carries it between runs.
};

}  // namespace kobaru

#pragma once
// The pure rules around the settings that the window applies: where the
// settings file lives, where the main window goes, how tall a list entry is,
// and the compiler found beside the executable.
#include <string>

#include "settings/AppSettings.h"

namespace kobaru {

// The executable's path with its extension changed to ".ini" (appended when
// the name has none).
std::string SettingsPathFor(const std::string& executablePath);

// Where the main window is put at start-up.
struct MainWindowPlacement {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // Centre the window on the screen when it is first shown: the stored
    // position lies beyond the screen size less 70 pixels.
    bool Centre = false;
};

// Negative Left and Top become 0; width and height are taken unchanged.
MainWindowPlacement PlaceMainWindow(const TAppSettings& settings, int screenWidth,
                                    int screenHeight);

// The item height of both file lists for a font size in points: the font's
// character height in pixels at the screen's resolution (rounded to the
// nearest pixel, halves away from zero), made positive, plus 2. 9 points at
// 96 dots per inch give 14.
int ListItemHeight(int sizePoints, int dotsPerInch);

// The path "SHC.exe" beside the settings file (the executable's folder).
std::string CompilerBesideExecutable(const std::string& settingsPath);

// When a file exists at CompilerBesideExecutable, it becomes CompilerPath
// and the result is true; otherwise CompilerPath keeps the value read.
bool DetectCompiler(const std::string& settingsPath, TAppSettings& settings);

}  // namespace kobaru

/*
 * Turns stored settings and the executable's path into values for start-up. The settings path
 * comes from the executable's, and its folder is in turn where the compiler is looked for.
 * Placement and item height are plain arithmetic on the arguments.
 */
#include "settings/SettingsRules.h"

#include <climits>
#include <cstdint>

#include "platform/FileSystem.h"
#include "text/PathRules.h"

namespace kobaru {

std::string SettingsPathFor(const std::string& executablePath) {
    return ChangeExtension(executablePath, ".ini");
}

MainWindowPlacement PlaceMainWindow(const TAppSettings& s, int screenWidth, int screenHeight) {
    MainWindowPlacement p;
    // Compared in 64 bits: a stored coordinate near INT_MIN must not wrap.
    p.Centre = std::int64_t{s.Left} > std::int64_t{screenWidth} - 70 ||
               std::int64_t{s.Top} > std::int64_t{screenHeight} - 70;
    // Clamped only after the centring test, which needs the raw values. On a screen 1024 wide,
    // Left 954 stays and 955 centres.
    p.Left = s.Left < 0 ? 0 : s.Left;
    p.Top = s.Top < 0 ? 0 : s.Top;
    p.Width = s.Width;
    p.Height = s.Height;
    return p;
}

int ListItemHeight(int sizePoints, int dotsPerInch) {
    const std::int64_t product = std::int64_t{sizePoints} * dotsPerInch;
    const std::int64_t magnitude = (product < 0 ? -product : product);
    // Adding half the divisor rounds to nearest: 9 * 96 = 864, 900 / 72 = 12, plus 2 is 14.
    const std::int64_t pixels = (magnitude + 36) / 72;
    const std::int64_t height = pixels + 2;
    return height > INT_MAX ? INT_MAX : static_cast<int>(height);
}

std::string CompilerBesideExecutable(const std::string& settingsPath) {
    return JoinWithSeparatorIfNeeded(FolderPart(settingsPath), "SHC.exe");
}

bool DetectCompiler(const std::string& settingsPath, TAppSettings& settings) {
    const std::string candidate = CompilerBesideExecutable(settingsPath);
    if (!FileExists(candidate)) return false;
    settings.CompilerPath = candidate;
    return true;
}

}  // namespace kobaru

#pragma once
// The status bar as the core sees it.
#include <string>

namespace kobaru {

// The main window's status bar: panel 0 shows a short activity text, panel 1
// the open project's file path, panel 2 the outcome of the last make.
class IStatusBar {
public:
    virtual ~IStatusBar() = default;
    virtual void SetActivityText(const std::string& text) = 0;  // panel 0
    virtual void SetProjectText(const std::string& text) = 0;   // panel 1
    // Panel 2: the counts and duration of the last make; a status bar
    // without that panel ignores it.
    virtual void SetMakeSummary(const std::string& /*text*/) {}
};

}  // namespace kobaru

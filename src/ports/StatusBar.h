#pragma once
// The status bar as the core sees it.
#include <string>

namespace kobaru {

// The main window's status bar: panel 0 shows a short activity text, panel 1
// the open project's file path.
class IStatusBar {
public:
    virtual ~IStatusBar() = default;
    virtual void SetActivityText(const std::string& text) = 0;  // panel 0
    virtual void SetProjectText(const std::string& text) = 0;   // panel 1
};

}  // namespace kobaru

#pragma once
// Small interfaces through which core rules reach the screen. The window layer
// implements them on real widgets; tests use recording doubles.
#include <optional>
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

// What an open or save dialog is shown with. The filter is in the form
// "Description (*.ext)|*.ext|All files (*.*)|*.*".
struct FileDialogRequest {
    std::string title;
    std::string initialDir;
    std::string fileName;
    std::string filter;
    std::string defaultExt;  // without dot, appended to a name typed without one
};

// Modal file dialogs; an empty optional means the user cancelled.
class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
};

// Lets the window handle its pending events once (between two tools of a make).
class IEventPump {
public:
    virtual ~IEventPump() = default;
    virtual void ProcessPendingEvents() = 0;
};

}  // namespace kobaru

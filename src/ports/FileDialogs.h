#pragma once
// Open and save dialogs as the core sees them.
#include <optional>
#include <string>

namespace kobaru {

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

}  // namespace kobaru

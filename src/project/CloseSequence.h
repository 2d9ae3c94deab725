#pragma once
// What happens when the main window is asked to close: the exit question,
// the save question for a changed project, then the settings write. A write
// error (project or settings) escapes as WriteError and the window stays.
#include <functional>

#include "ports/UserPort.h"
#include "project/ProjectData.h"

namespace kobaru {

struct CloseSteps {
    std::function<bool()> saveProjectAs;  // result unused: the close goes on either way
    std::function<void()> saveSettings;
};

// True when the close may go on (the settings have been written then).
bool FormCloseQuery(const TProjectData& project, IUserPort& user, const CloseSteps& steps);

}  // namespace kobaru

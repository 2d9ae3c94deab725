/*
 * Builds the argv that opens a folder through xdg-open.
 */
#include "platform/FileBrowser.h"

namespace kobaru {

std::vector<std::string> FileBrowserArgv(const std::string& folder, const std::string& homeFolder) {
    std::string shown = folder.empty() ? homeFolder : folder;
    // A folder named "-x" becomes "./-x", so it cannot be taken for an option.
    if (!shown.empty() && shown.front() == '-') shown.insert(0, "./");
    return {"xdg-open", shown};
}

}  // namespace kobaru

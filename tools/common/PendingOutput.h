#pragma once
// An output a tool makes, written under a temporary name in the folder of its
// final name and renamed into place only once its step has succeeded. A file
// under the final name is therefore always complete: the GNU linker, for one,
// creates its output before it reads a single input, and a make that
// remakes only what changed would take an empty file left by a stopped link
// for a finished one. The temporary name is that of a save's temporary
// files, ".main.obj.tmp-<process>-<n>-<random>". It goes when the step fails
// and when a signal stops the tool (platform/RemovedOnStop.h).
#include <string>

#include "common/ToolSession.h"
#include "platform/RemovedOnStop.h"

namespace kobaru::tools {

class PendingOutput {
public:
    explicit PendingOutput(std::string finalPath);
    // Removes the temporary file unless it was put in place.
    ~PendingOutput();
    PendingOutput(const PendingOutput&) = delete;
    PendingOutput& operator=(const PendingOutput&) = delete;

    // Where the GNU program writes.
    const std::string& path() const { return temp_; }
    const std::string& finalPath() const { return final_; }

    // Renames the temporary file over the final name. False, with the
    // temporary file removed and the final name untouched, when nothing was
    // written or the rename fails.
    bool Commit();

private:
    std::string final_;
    std::string temp_;
    RemovedOnStop onStop_;
    bool committed_ = false;
};

// Commits the output; a failure is an error of the session.
bool PutInPlace(PendingOutput& output, ToolSession& session);

// The name of a temporary file for `finalPath` in its folder, which no file
// has yet.
std::string PendingOutputPath(const std::string& finalPath);

}  // namespace kobaru::tools

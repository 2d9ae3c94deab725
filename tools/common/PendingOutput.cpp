/*
 * Gives an output a free temporary name beside its final one and renames it on Commit; an object
 * destroyed without a successful Commit deletes its temporary file.
 */
#include "common/PendingOutput.h"

#include <filesystem>

#include "platform/FileSystem.h"
#include "platform/ProcessEnvironment.h"
#include "platform/TempNames.h"
#include "text/FilePath.h"
#include "text/PathRules.h"

namespace kobaru::tools {

namespace {

// symlink_status does not follow links, so a dangling link also counts as taken.
bool AnythingAt(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(FilePathOf(path), ec));
}

}  // namespace

std::string PendingOutputPath(const std::string& finalPath) {
    // The folder's text stays as given, so the temporary file is in the very
    // folder the final name is, whatever form the path has.
    const std::size_t mark = LastFolderMark(finalPath);
    const std::string folder = finalPath.substr(0, mark == std::string::npos ? 0 : mark + 1);
    const std::string base = FileNamePart(finalPath);
    std::string path;
    do path = folder + NewTempName(base, CurrentProcessId());
    while (AnythingAt(path));
    return path;
}

// The members are initialised in the order the class declares them, each from the one before, so
// that order must stay.
PendingOutput::PendingOutput(std::string finalPath)
    : final_(std::move(finalPath)), temp_(PendingOutputPath(final_)), onStop_(temp_) {}

PendingOutput::~PendingOutput() {
    if (!committed_) RemoveFile(temp_);
}

bool PendingOutput::Commit() {
    // The existence check catches a program that reported success but wrote nothing.
    if (!FileExists(temp_) || !RenameOver(temp_, final_)) {
        RemoveFile(temp_);
        return false;
    }
    committed_ = true;
    return true;
}

bool PutInPlace(PendingOutput& output, ToolSession& session) {
    if (output.Commit()) return true;
    session.Error("cannot write \"" + output.finalPath() + "\"");
    return false;
}

}  // namespace kobaru::tools

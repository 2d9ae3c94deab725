#pragma once
// A uniquely named temporary file that is removed when it goes out of scope,
// and when a signal ends the tool before that (POSIX). It is made in SHC_TMP
// when that names a folder, as the tool environment promises, else in the
// system's temporary folder.
//
// Its name carries the id of the process that made it. A tool ended by force
// (or on Windows, where a stopped tool is ended by force) leaves its files
// behind; the next TempFile made in that folder removes them once no process
// of that id runs.
#include <string>

#include "platform/RemovedOnStop.h"

namespace kobaru::tools {

// The folder for temporary files: `shcTmp` when it is an existing folder.
std::string TemporaryFolder(const std::string& shcTmp);

// The name part that precedes the random part of the temporary files that
// process `processId` makes: "kobaru-<id>-".
std::string TempFilePrefix(unsigned long processId);

// The id of the process that made a file of that name, 0 when the name is
// not one of our temporary files' ("kobaru-<id>-" and at least one more
// character).
unsigned long TempFileOwner(const std::string& name);

// Removes from folder our temporary files whose process no longer runs.
void RemoveAbandonedTempFiles(const std::string& folder);

class TempFile {
public:
    // Creates an empty file "<folder>/kobaru-<pid>-XXXXXX<suffix>"; path()
    // is "" when that fails. The first one made in a folder by this process
    // removes the abandoned files there first.
    TempFile(const std::string& folder, const std::string& suffix);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    RemovedOnStop onStop_;
};

}  // namespace kobaru::tools

#pragma once
// Deleting the files of one folder that match a pattern, as the project
// folder cleanup does (posix/ and win32/ implement it).
#include <string>
#include <vector>

namespace kobaru {

// Deletes the entries of `folder` whose extension equals the pattern's
// ("*.obj"), letter case ignored, and answers how many went. Hidden entries
// are included. Left alone and not counted: folders, entries that are neither
// regular files nor links (a link goes, its target stays), and read-only
// files, meaning a regular file without any write permission bit, for every
// user including a privileged one. A missing folder deletes nothing.
//
// Never deleted and not counted either: the files named in `keep`, the
// project's registered sources and edit files (a start-up routine
// "start.src" is an assembler source that "*.src" matches). An entry is the
// same file when it is the same file-system object as a kept path (or as
// the file a kept link leads to); a relative kept path is taken from the
// current folder and from `folder` both.
int DeleteMatchingFiles(const std::string& folder, const std::string& pattern,
                        const std::vector<std::string>& keep = {});

}  // namespace kobaru

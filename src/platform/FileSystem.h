#pragma once
// The file-system calls the core needs (posix/ and win32/ implement them).
// Paths are plain UTF-8 texts in the native style; nothing here throws except
// ReplaceFileContents.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kobaru {

// True when a regular file (or a link to one) exists at path; folders,
// devices and sockets do not count. A path without folder is looked up in the
// current directory.
bool FileExists(const std::string& path);

// True when a folder (or a link to one) exists at path.
bool FolderExists(const std::string& path);

// Removes the file (or link) at path; a folder is never removed. False when
// nothing was removed.
bool RemoveFile(const std::string& path);

// Makes the folder path, one level only (its parent must exist); false when
// that fails, also when something of that name exists already.
bool MakeFolder(const std::string& path);

// When a file was last changed, to the nanosecond where the system keeps it.
struct FileTime {
    long long seconds = 0;
    long long nanoseconds = 0;
    bool operator<(const FileTime& other) const {
        return seconds != other.seconds ? seconds < other.seconds : nanoseconds < other.nanoseconds;
    }
};

// The modification time of a regular file (or a link to one); nullopt for
// anything else.
std::optional<FileTime> FileModifiedTime(const std::string& path);

// Creates a new empty file "<folder>/<prefix>XXXXXX<suffix>", the X a
// random part no other file of the folder has, and gives its path; "" when
// no file could be made.
std::string CreateUniqueFile(const std::string& folder, const std::string& prefix,
                             const std::string& suffix);

// Renames the file `from` to `to`, replacing a file `to` in one step; false
// when that fails.
bool RenameOver(const std::string& from, const std::string& to);

// Makes path the process's current directory; false when that fails.
bool SetCurrentFolder(const std::string& path);

// The process's current directory; "" when it cannot be determined.
std::string CurrentFolder();

// Names (not paths) of the ordinary files in folder whose names match the
// wild-card pattern ("*" and "?"), compared without regard to letter case as
// file names are everywhere in the program. Folders, hidden files (names
// starting with ".") and anything that is not a regular file are left out.
// Sorted by byte value, so the first match does not depend on the order in
// which the file system happens to store its entries. An unreadable or
// missing folder gives an empty list.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern);

// The absolute form of path: relative paths are taken from the current
// directory, "." and ".." are resolved as texts (links are not followed, the
// target need not exist) and repeated separators collapse.
std::string AbsolutePath(const std::string& path);

// The full path of the running executable; "" when it cannot be determined.
std::string ExecutablePath();

// The whole content of a regular file; nullopt when it is missing, not a
// regular file, or cannot be read, with errno telling why. `missing` (when
// given) tells whether the reason was that nothing exists at path.
std::optional<std::string> ReadFileContents(const std::string& path, bool* missing = nullptr);

// Replaces the content of the file at path with bytes in one step: the bytes
// go to a new file in the same folder, which is flushed to disk and renamed
// over the old one, so the file holds either its old or its new content, also
// after a full disk or a killed process. The old file's permissions are kept;
// a link is replaced at its target. When the folder refuses the new file (it
// is read-only) but the file itself is writable, the file is written in place
// instead, flushed, then closed. Throws WriteError(path) when the file cannot
// be written, without touching it. A file that has no write permission bit at
// all, or a folder without one, counts as read-only also for a privileged
// user who could write it anyway.
//
// The new file is named ".<name>.tmp-<pid>-<n>-<random>". A save also
// removes such files of the same target that earlier saves left behind when
// they were killed: those whose process no longer runs.
void ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace kobaru

#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "platform/TempNames.h"
#include "platform/posix/UniqueFd.h"
#include "text/Errors.h"

namespace kobaru {

namespace fs = std::filesystem;

namespace {

std::string ParentFolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

// A privileged process passes access(W_OK) for everything, so a file or
// folder whose permission bits deny writing to everybody is treated as
// read-only by its bits as well.
bool Writable(const std::string& path, const struct stat& st) {
    return (st.st_mode & kAnyWriteBit) != 0 && ::access(path.c_str(), W_OK) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Opens a fresh file beside target that no one else is using. Created with
// mode 0666 so the process's umask decides, like any new file.
int CreateSiblingTemp(const std::string& folder, const std::string& base, std::string& tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "/" + NewTempName(base, static_cast<unsigned long>(::getpid()));
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Removes the temporary files that earlier saves of base left behind when
// they were killed: ours by name, made by a process that no longer runs, so
// no running save owns them. Our own process's files and those of any
// running process stay.
void RemoveStaleTemps(const std::string& folder, const std::string& base,
                      const std::string& ourTemp) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::string prefix = TempPrefix(base);
    const std::string ours = BaseNameOf(ourTemp);
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
        if (name == ours) continue;
        const auto owner = static_cast<pid_t>(
            TempOwner(name.substr(prefix.size()),
                      static_cast<unsigned long>(std::numeric_limits<pid_t>::max())));
        if (owner == 0 || owner == ::getpid()) continue;
        if (::kill(owner, 0) == 0 || errno != ESRCH) continue;  // its save may still run
        stale.emplace_back(name);
    }
    const int dirFd = ::dirfd(dir);
    for (const std::string& name : stale) {
        struct stat st;
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(dirFd, name.c_str(), 0);
    }
    ::closedir(dir);
}

// Writes bytes over the file's old content, flushed, then closed.
bool WriteInPlace(const std::string& target, std::string_view bytes) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

}  // namespace

bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

bool FolderExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool RemoveFile(const std::string& path) { return !path.empty() && ::unlink(path.c_str()) == 0; }

std::string CreateUniqueFile(const std::string& folder, const std::string& prefix,
                             const std::string& suffix) {
    std::string pattern = folder + "/" + prefix + "XXXXXX" + suffix;
    const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
    if (fd < 0) return {};
    ::close(fd);
    return pattern;
}

bool RenameOver(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool MakeFolder(const std::string& path) {
    return !path.empty() && ::mkdir(path.c_str(), 0777) == 0;
}

std::optional<FileTime> FileModifiedTime(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileTime{static_cast<long long>(st.st_mtim.tv_sec),
                    static_cast<long long>(st.st_mtim.tv_nsec)};
}

bool SetCurrentFolder(const std::string& path) {
    std::error_code error;
    if (path.empty()) return false;
    fs::current_path(path, error);
    return !error;
}

std::string CurrentFolder() {
    std::error_code error;
    std::string folder = fs::current_path(error).string();
    return error ? std::string() : folder;
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(folder.empty() ? "." : folder, error)) {
        std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
        std::error_code typeError;
        if (entry.is_regular_file(typeError)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Dots and doubled separators are resolved as text, without asking the
// file system (symbolic links stay as written).
std::string AbsolutePath(const std::string& path) {
    fs::path full(path);
    if (!full.is_absolute()) full = fs::path(CurrentFolder()) / full;
    std::string result = full.lexically_normal().generic_string();
    // A folder's trailing separator is not kept.
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

std::string ExecutablePath() {
    std::string buffer(PATH_MAX, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return {};
    buffer.resize(static_cast<std::size_t>(n));
    return buffer;
}

std::optional<std::string> ReadFileContents(const std::string& path, bool* missing) {
    if (missing) *missing = false;
    // O_NONBLOCK: opening a named pipe must not wait for a writer; it is
    // refused below like any other file that is not regular.
    const UniqueFd fd(path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) {
        if (path.empty()) errno = ENOENT;
        if (missing) *missing = errno == ENOENT || errno == ENOTDIR;
        return std::nullopt;
    }
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return std::nullopt;
    }
    std::string bytes;
    // Room for the whole file at once: growing by doubling would hold up to
    // twice its size for a moment.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return bytes;
}

void ReplaceFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty()) throw WriteError(path);

    // Replace the file a link leads to, so the link itself survives.
    std::string target = path;
    struct stat linkStat;
    if (::lstat(path.c_str(), &linkStat) == 0 && S_ISLNK(linkStat.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }

    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode) || !Writable(target, old)) throw WriteError(path);
    } else if (errno != ENOENT) {
        throw WriteError(path);
    }

    const std::string folder = ParentFolderOf(target);
    struct stat folderStat;
    if (::stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode))
        throw WriteError(path);

    std::string tempPath;
    const int fd =
        Writable(folder, folderStat) ? CreateSiblingTemp(folder, BaseNameOf(target), tempPath) : -1;
    if (fd < 0) {
        // The folder refuses a file beside the target, but the target itself
        // may be written: then in place, which is not atomic but saves.
        if (!exists || !WriteInPlace(target, bytes)) throw WriteError(path);
        return;
    }
    RemoveStaleTemps(folder, BaseNameOf(target), tempPath);

    bool ok = WriteAll(fd, bytes);
    if (ok && exists) {
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
        // Keeping the owner only matters (and only works) for a privileged
        // process writing someone else's file; failing it is harmless.
        if (ok && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
            (void)!::fchown(fd, old.st_uid, old.st_gid);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(tempPath.c_str(), target.c_str()) != 0) {
        ::unlink(tempPath.c_str());
        throw WriteError(path);
    }

    // Make the rename itself durable; the new content is in place either way.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace kobaru

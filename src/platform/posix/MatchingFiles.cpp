#include "platform/MatchingFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "text/PathRules.h"
#include "text/TextRules.h"

namespace kobaru {

namespace {

// Closes the folder handle on every way out.
class FolderHandle {
public:
    explicit FolderHandle(const std::string& path) : dir_(opendir(path.c_str())) {}
    ~FolderHandle() {
        if (dir_) closedir(dir_);
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    DIR* get() const { return dir_; }

private:
    DIR* dir_;
};

bool Deletable(int dirFd, const char* name) {
    struct stat st {};
    if (fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (S_ISLNK(st.st_mode)) return true;
    // Without this check a privileged user would remove files the owner
    // marked read-only; those must stay, as they do for everyone else.
    return S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

using FileIdentity = std::pair<dev_t, ino_t>;

// The file-system objects the kept paths name: the entry itself and, for a
// link, what it leads to.
std::set<FileIdentity> IdentitiesOf(const std::string& folder,
                                    const std::vector<std::string>& keep) {
    std::set<FileIdentity> ids;
    auto add = [&](const std::string& path) {
        struct stat st {};
        if (lstat(path.c_str(), &st) == 0) ids.emplace(st.st_dev, st.st_ino);
        if (stat(path.c_str(), &st) == 0) ids.emplace(st.st_dev, st.st_ino);
    };
    for (const std::string& path : keep) {
        if (path.empty()) continue;
        add(path);
        if (path.front() != '/') add(folder + "/" + path);
    }
    return ids;
}

}  // namespace

int DeleteMatchingFiles(const std::string& folder, const std::string& pattern,
                        const std::vector<std::string>& keep) {
    const std::string wantedExt = ExtensionPart(pattern, PathStyle::Posix);
    FolderHandle dir(folder);
    if (!dir.get()) return 0;
    const int dirFd = dirfd(dir.get());

    // Names first, deletions after: removing entries while the folder is
    // being read may make the reading skip or repeat entries.
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (EqualsNoCase(ExtensionPart(name, PathStyle::Posix), wantedExt))
            names.emplace_back(name);
    }
    const std::set<FileIdentity> kept = IdentitiesOf(folder, keep);
    int deleted = 0;
    for (const std::string& name : names) {
        struct stat st {};
        if (!kept.empty() && fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            kept.count({st.st_dev, st.st_ino}) != 0)
            continue;
        // unlinkat without AT_REMOVEDIR refuses a folder that took the name
        // meanwhile; a link is removed itself, never what it points to.
        if (Deletable(dirFd, name.c_str()) && unlinkat(dirFd, name.c_str(), 0) == 0) ++deleted;
    }
    return deleted;
}

}  // namespace kobaru

/*
 * Claims a per-user mark through a kernel object tied to an open descriptor: an exclusive lock on
 * a file when a runtime folder is given, else the address of an abstract socket. Either way the
 * outcome becomes one of three states, and the descriptor left open after a success is what holds
 * the mark.
 */
#include "platform/SingleInstance.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kobaru {
namespace {

SingleInstanceMark::State LockFile(const std::string& path, int& fd) {
    // O_NOFOLLOW: a link planted under the mark's name must not redirect the
    // open to some other file.
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return SingleInstanceMark::State::Unavailable;
    // The lock is the mark, not the file's existence, so a file left by an earlier run blocks
    // nobody. LOCK_NB makes a held lock fail at once instead of waiting for its holder.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return SingleInstanceMark::State::Taken;
    // Saved before close(), which may overwrite errno and so blur a held lock with a real failure.
    const int error = errno;
    ::close(fd);
    fd = -1;
    return error == EWOULDBLOCK ? SingleInstanceMark::State::HeldByAnother
                                : SingleInstanceMark::State::Unavailable;
}

SingleInstanceMark::State BindAbstractSocket(const std::string& name, int& fd) {
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return SingleInstanceMark::State::Unavailable;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The user id in the name keeps the marks of different users apart.
    const std::string unique = name + "." + std::to_string(::getuid());
    const std::size_t length = std::min(unique.size(), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, unique.data(), length);  // sun_path[0] = 0: abstract
    // Every byte within the size counts as part of an abstract name, so the size ends with the
    // text: "kobaru.1000" gives the offset of sun_path plus 1 + 11.
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0)
        return SingleInstanceMark::State::Taken;
    const int error = errno;
    ::close(fd);
    fd = -1;
    return error == EADDRINUSE ? SingleInstanceMark::State::HeldByAnother
                               : SingleInstanceMark::State::Unavailable;
}

}  // namespace

SingleInstanceMark::SingleInstanceMark(const std::string& name, const std::string& runtimeFolder) {
    state_ = runtimeFolder.empty() ? BindAbstractSocket(name, fd_)
                                   : LockFile(runtimeFolder + "/" + name, fd_);
}

SingleInstanceMark::~SingleInstanceMark() {
    if (fd_ >= 0) ::close(fd_);
}

std::string SingleInstanceMark::UserRuntimeFolder() {
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    if (folder == nullptr || folder[0] != '/') return {};
    struct stat info {};
    if (::stat(folder, &info) != 0 || !S_ISDIR(info.st_mode)) return {};
    // A folder of another user, or one that group or others may write to, counts as none, since
    // someone else could put files there.
    if (info.st_uid != ::getuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return {};
    return folder;
}

}  // namespace kobaru

/*
 * Marks a name as taken for one user by binding a Unix socket in Linux's abstract namespace. The
 * constructor tries once and keeps the outcome in state_, while fd_ holds the socket and so the
 * name. The kernel frees the name when the last descriptor closes, so a crash leaves nothing to
 * remove.
 */
#include "platform/SingleInstance.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kobaru {
namespace {

SingleInstanceMark::State BindAbstractSocket(const std::string& name, UniqueFd& fd) {
    fd.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) return SingleInstanceMark::State::Unavailable;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The user id in the name keeps the marks of different users apart.
    const std::string unique = name + "." + std::to_string(::getuid());
    const std::size_t length = std::min(unique.size(), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, unique.data(), length);  // sun_path[0] = 0: abstract
    // An abstract name is made of all bytes up to this size, zeros included, so only the bytes
    // used are counted.
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), size) == 0)
        return SingleInstanceMark::State::Taken;
    // Saved before reset(), whose close may change errno.
    const int error = errno;
    fd.reset();
    return error == EADDRINUSE ? SingleInstanceMark::State::HeldByAnother
                               : SingleInstanceMark::State::Unavailable;
}

}  // namespace

SingleInstanceMark::SingleInstanceMark(const std::string& name) {
    state_ = BindAbstractSocket(name, fd_);
}

SingleInstanceMark::~SingleInstanceMark() = default;

}  // namespace kobaru

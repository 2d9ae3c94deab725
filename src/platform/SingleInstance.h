#pragma once
// A per-user mark that tells a running copy of the program from a second one.
// The kernel drops the mark when its holder ends, also when the holder is
// killed, so a dead copy never blocks the next start.
//
// POSIX: an abstract local socket named "<name>.<uid>": one mark for a user,
// whatever the environment holds ($XDG_RUNTIME_DIR, $HOME, the folder the
// copy starts in), so every copy of that user meets the same one. Its
// descriptor is close-on-exec, so tools and editors started by the holder
// never keep the mark alive.
//
// Windows: the named mutex <name> of the log-on session: an existing one
// (opened with full access) means another copy; otherwise it is created,
// owned by us. Its handle is not inheritable, for the same reason.
#include <string>

#ifndef _WIN32
#include "platform/posix/UniqueFd.h"
#endif

namespace kobaru {

class SingleInstanceMark {
public:
    enum class State {
        Taken,          // this process holds the mark now
        HeldByAnother,  // another process of this user holds it
        Unavailable     // the mark could not be made; start-up goes on without it
    };

    // Takes the mark `name` of this user. It stays held until this object is
    // destroyed or the process ends.
    explicit SingleInstanceMark(const std::string& name);
    ~SingleInstanceMark();
    SingleInstanceMark(const SingleInstanceMark&) = delete;
    SingleInstanceMark& operator=(const SingleInstanceMark&) = delete;

    State state() const { return state_; }

private:
    State state_ = State::Unavailable;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    UniqueFd fd_;
#endif
};

}  // namespace kobaru

#pragma once
// A per-user mark that tells a running copy of the program from a second one.
// The kernel drops the mark when its holder ends, also when the holder is
// killed, so a dead copy never blocks the next start.
//
// Where the user has a private runtime folder ($XDG_RUNTIME_DIR), the mark is
// an advisory lock on the file "<folder>/<name>"; otherwise it is an abstract
// local socket named "<name>.<uid>". Either way the descriptor is close-on-exec,
// so tools and editors started by the holder never keep the mark alive.
#include <string>

namespace kobaru {

class SingleInstanceMark {
public:
    enum class State {
        Taken,          // this process holds the mark now
        HeldByAnother,  // another process of this user holds it
        Unavailable     // the mark could not be made; start-up goes on without it
    };

    // Takes the mark `name` in `runtimeFolder`, or as an abstract socket when
    // the folder is "". The mark stays held until this object is destroyed or
    // the process ends.
    SingleInstanceMark(const std::string& name, const std::string& runtimeFolder);
    ~SingleInstanceMark();
    SingleInstanceMark(const SingleInstanceMark&) = delete;
    SingleInstanceMark& operator=(const SingleInstanceMark&) = delete;

    State state() const { return state_; }

    // The user's private runtime folder: $XDG_RUNTIME_DIR when it is an absolute
    // path to a folder owned by this user and closed to others; else "".
    static std::string UserRuntimeFolder();

private:
    State state_ = State::Unavailable;
    int fd_ = -1;
};

}  // namespace kobaru

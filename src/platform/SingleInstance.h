#pragma once
// A per-user mark that tells a running copy of the program from a second one.
// The kernel drops the mark when its holder ends, also when the holder is
// killed, so a dead copy never blocks the next start.
//
// The mark is an abstract local socket named "<name>.<uid>": one mark for a
// user, whatever the environment holds ($XDG_RUNTIME_DIR, $HOME, the folder
// the copy starts in), so every copy of that user meets the same one. Its
// descriptor is close-on-exec, so tools and editors started by the holder
// never keep the mark alive.
#include <string>

#include "platform/UniqueFd.h"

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
    UniqueFd fd_;
};

}  // namespace kobaru

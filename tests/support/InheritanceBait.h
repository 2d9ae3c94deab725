#pragma once
// What a process we start must not inherit from us, set up for as long as the
// bait lives: a descriptor opened without close-on-exec, and SIGPIPE ignored.
// The stand-in's record shows whether either reached it ("fds", "sigpipe").
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace kobaru::testing {

class InheritanceBait {
public:
    InheritanceBait() : descriptor(::open("/dev/null", O_RDONLY)) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~InheritanceBait() {
        ::sigaction(SIGPIPE, &previous_, nullptr);
        if (descriptor >= 0) ::close(descriptor);
    }
    InheritanceBait(const InheritanceBait&) = delete;
    InheritanceBait& operator=(const InheritanceBait&) = delete;

    // Above the standard three when the bait is set.
    const int descriptor;

private:
    struct sigaction previous_ {};
};

}  // namespace kobaru::testing

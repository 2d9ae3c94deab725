/*
 * Tells whether a process id may still be in use, by sending signal 0, which delivers nothing.
 */
#include "platform/ProcessIds.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace kobaru {

unsigned long OwnProcessId() { return static_cast<unsigned long>(::getpid()); }

bool ProcessMayRun(unsigned long id) {
    // kill would take 0, or an id that turns negative in pid_t, for a process group.
    if (id == 0 || id > static_cast<unsigned long>(std::numeric_limits<pid_t>::max())) return false;
    // A refusal such as EPERM still proves that the process exists.
    return ::kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

}  // namespace kobaru

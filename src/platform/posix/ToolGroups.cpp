#include "platform/posix/ToolGroups.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include "platform/ToolRunner.h"

namespace kobaru {

namespace {

struct Remembered {
    std::mutex mutex;
    std::set<pid_t> leaders;
};

// Never destroyed: threads that reap in the background and the exit's own
// EndRunningTools may use it until the very end.
Remembered& Groups() {
    static Remembered* const groups = [] {
        auto* made = new Remembered;
        std::atexit(EndRunningTools);
        return made;
    }();
    return *groups;
}

bool HasEnded(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

void WaitForEnd(pid_t pid) {
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) < 0 &&
           errno == EINTR) {
    }
}

void ForgetAndReap(pid_t leader) {
    Remembered& groups = Groups();
    const std::lock_guard<std::mutex> lock(groups.mutex);
    groups.leaders.erase(leader);
    int status = 0;
    while (::waitpid(leader, &status, WNOHANG) < 0 && errno == EINTR) {
    }
}

// A process the tool left in its group is looked for this often, less often
// the longer it runs.
constexpr std::chrono::milliseconds kFirstLook{10};
constexpr std::chrono::milliseconds kLongestWait{1000};

}  // namespace

pid_t StartToolChild(const ChildLaunch& launch) {
    Remembered& groups = Groups();
    const std::lock_guard<std::mutex> lock(groups.mutex);
    const pid_t leader = StartChild(launch);
    const int startError = errno;
    if (leader > 0) groups.leaders.insert(leader);
    errno = startError;
    return leader;
}

void ReleaseToolGroup(pid_t leader) {
    if (HasEnded(leader) && !ProcessGroupHasOthers(leader, leader)) {
        ForgetAndReap(leader);
        return;
    }
    try {
        std::thread([leader] {
            WaitForEnd(leader);
            for (auto wait = kFirstLook; ProcessGroupHasOthers(leader, leader);
                 wait = std::min(wait * 2, kLongestWait))
                std::this_thread::sleep_for(wait);
            ForgetAndReap(leader);
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the tool stays remembered, and a zombie until
        // we end, rather than holding up the make.
    }
}

void EndRunningTools() {
    Remembered& groups = Groups();
    const std::lock_guard<std::mutex> lock(groups.mutex);
    for (const pid_t leader : groups.leaders) SignalProcessGroup(leader, SIGKILL);
}

}  // namespace kobaru

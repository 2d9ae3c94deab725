#include "platform/StopSignals.h"

#include <windows.h>

#include <atomic>
#include <utility>

#include "platform/ToolRunner.h"

namespace kobaru {

namespace {

std::function<void()>& FirstStop() {
    static std::function<void()> onFirst;
    return onFirst;
}

std::atomic<int> g_stops{0};

// The system calls this on a thread of its own for each console event.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
            if (g_stops++ == 0) {
                if (FirstStop()) FirstStop()();
            } else {
                // The tools' jobs would end with our handles; they go first.
                EndRunningTools();
                ::ExitProcess(130);
            }
            return TRUE;
        default: return FALSE;
    }
}

}  // namespace

void WatchStopSignals(std::function<void()> onFirst) {
    FirstStop() = std::move(onFirst);
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

}  // namespace kobaru

#include "platform/StopSignals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <thread>

#include "platform/ToolRunner.h"

namespace kobaru {

void WatchStopSignals(std::function<void()> onFirst) {
    // Taken by one thread of our own, before any other thread exists, so
    // every thread started later inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, signal);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::thread([onFirst = std::move(onFirst), stopSignals] {
        int signal = 0;
        if (sigwait(&stopSignals, &signal) != 0) return;
        onFirst();
        if (sigwait(&stopSignals, &signal) != 0) return;
        // The first stop may still be ending the tools politely: they go
        // now, with us.
        EndRunningTools();
        _exit(128 + signal);
    }).detach();
}

}  // namespace kobaru

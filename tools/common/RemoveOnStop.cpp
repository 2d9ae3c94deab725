/*
 * A fixed table of paths links ordinary code with a signal handler. Each object installs the
 * handlers if none has yet, then claims a slot with its path, and its destructor empties that
 * slot. On a stop signal the handler deletes what the table holds, calls the handler found at
 * installation, and raises the signal again.
 */
#include "common/RemoveOnStop.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace kobaru::tools {

namespace {

// A tool has a handful of outputs pending at a time.
constexpr int kSlots = 16;
// Read by the signal handler, so plain pointers to texts that stay put while
// they are registered.
std::atomic<const char*> g_paths[kSlots];
// An atomic built on a lock could hang here, when the signal interrupts the thread that holds it.
static_assert(std::atomic<const char*>::is_always_lock_free);

const int kStopSignals[] = {
    SIGINT,
    SIGTERM,
#ifdef SIGHUP
    SIGHUP,
#endif
};
constexpr std::size_t kSignalCount = sizeof kStopSignals / sizeof kStopSignals[0];
using Handler = void (*)(int);
Handler g_previous[kSignalCount];

void RemovePath(const char* path) {
#ifdef _WIN32
    std::remove(path);
#else
    ::unlink(path);
#endif
}

void RemovePendingAndEnd(int signal) {
    for (std::atomic<const char*>& slot : g_paths)
        if (const char* path = slot.load()) RemovePath(path);
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        if (kStopSignals[i] != signal) continue;
        const Handler previous = g_previous[i];
        if (previous != SIG_DFL && previous != SIG_IGN && previous != SIG_ERR && previous)
            previous(signal);
    }
    // With the default action back in place, the raised signal ends the process instead of
    // entering this handler again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void InstallOnce() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (std::size_t i = 0; i < kSignalCount; ++i) {
            g_previous[i] = std::signal(kStopSignals[i], RemovePendingAndEnd);
            if (g_previous[i] == SIG_IGN) std::signal(kStopSignals[i], SIG_IGN);
        }
    });
}

}  // namespace

RemoveOnStop::RemoveOnStop(std::string path) : path_(std::move(path)) {
    InstallOnce();
    for (int i = 0; i < kSlots; ++i) {
        const char* expected = nullptr;
        // The exchange succeeds only on an empty slot, so two threads cannot claim the same one.
        if (g_paths[i].compare_exchange_strong(expected, path_.c_str())) {
            slot_ = i;
            break;
        }
    }
}

RemoveOnStop::~RemoveOnStop() {
    if (slot_ >= 0) g_paths[slot_].store(nullptr);
}

}  // namespace kobaru::tools

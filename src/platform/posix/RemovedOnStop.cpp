#include "platform/RemovedOnStop.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace kobaru {

namespace {

// The handler may only read what it finds complete: a slot's path is written
// while the slot is Taken and read only once it is Ready.
enum SlotState : int { Free, Taken, Ready };

constexpr int kSlots = 16;
constexpr std::size_t kPathBytes = 4096;

struct Slot {
    std::atomic<int> state{Free};
    char path[kPathBytes];
};

Slot g_slots[kSlots];

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE};

void RemoveAndEnd(int signal) {
    for (Slot& slot : g_slots)
        if (slot.state.load(std::memory_order_acquire) == Ready) ::unlink(slot.path);
    // SA_RESETHAND has put the default back: the signal now ends us as it
    // would have without the handler.
    ::raise(signal);
}

void InstallHandlers() {
    for (const int signal : kEndingSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction handler {};
        handler.sa_handler = RemoveAndEnd;
        sigemptyset(&handler.sa_mask);
        for (const int other : kEndingSignals) sigaddset(&handler.sa_mask, other);
        handler.sa_flags = SA_RESETHAND | SA_NODEFER;
        ::sigaction(signal, &handler, nullptr);
    }
}

}  // namespace

RemovedOnStop::RemovedOnStop(const std::string& path) {
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    if (path.empty() || path.size() >= kPathBytes) return;
    for (int i = 0; i < kSlots; ++i) {
        int expected = Free;
        if (!g_slots[i].state.compare_exchange_strong(expected, Taken, std::memory_order_acq_rel))
            continue;
        std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
        g_slots[i].state.store(Ready, std::memory_order_release);
        slot_ = i;
        return;
    }
}

RemovedOnStop::~RemovedOnStop() {
    if (slot_ >= 0) g_slots[slot_].state.store(Free, std::memory_order_release);
}

}  // namespace kobaru

/*
 * Keeps a flag and a table of wake functions behind one mutex. Request() runs the functions while
 * holding the mutex, and a dying Subscription erases its entry under the same mutex, so no wake
 * can run once its subscription is gone.
 */
#include "ports/StopRequest.h"

#include <utility>

namespace kobaru {

void StopRequest::Request() {
    // The flag goes up before the mutex is taken, so a subscriber that registers too late to be
    // woken finds Requested() true when it checks afterwards.
    requested_.store(true, std::memory_order_release);
    const std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [id, wake] : wakes_) wake();
}

StopRequest::Subscription StopRequest::OnRequest(std::function<void()> wake) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const int id = nextId_++;
    wakes_.emplace(id, std::move(wake));
    return Subscription(this, id);
}

void StopRequest::Unsubscribe(int id) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    wakes_.erase(id);
}

StopRequest::Subscription::Subscription(Subscription&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), id_(other.id_) {}

StopRequest::Subscription& StopRequest::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        if (owner_) owner_->Unsubscribe(id_);
        owner_ = std::exchange(other.owner_, nullptr);
        id_ = other.id_;
    }
    return *this;
}

StopRequest::Subscription::~Subscription() {
    if (owner_) owner_->Unsubscribe(id_);
}

}  // namespace kobaru

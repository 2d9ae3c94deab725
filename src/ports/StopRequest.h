#pragma once
// A request to stop a make, shared by every tool the make runs, however many
// run at once. It may be made from any thread; each running tool has asked to
// be woken when it comes, so none of them waits for its own output first.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>

namespace kobaru {

class StopRequest {
public:
    StopRequest() = default;
    StopRequest(const StopRequest&) = delete;
    StopRequest& operator=(const StopRequest&) = delete;

    // Asks every tool running under this request, and every later one, to
    // stop. Asking again changes nothing.
    void Request();
    bool Requested() const { return requested_.load(std::memory_order_acquire); }
    // Takes the request back, for the next make.
    void Reset() { requested_.store(false, std::memory_order_release); }

    // While it lives, the wake function it was made with is called by
    // Request() (on the requesting thread). Destroying it waits for a wake
    // call in progress to return.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription();

    private:
        friend class StopRequest;
        Subscription(const StopRequest* owner, int id) : owner_(owner), id_(id) {}
        const StopRequest* owner_ = nullptr;
        int id_ = 0;
    };

    // `wake` must be cheap and must not call back into this request. It is
    // not called for a request made before the subscription: check
    // Requested() after subscribing.
    [[nodiscard]] Subscription OnRequest(std::function<void()> wake) const;

private:
    void Unsubscribe(int id) const;

    std::atomic<bool> requested_{false};
    mutable std::mutex mutex_;
    mutable std::map<int, std::function<void()>> wakes_;
    mutable int nextId_ = 1;
};

}  // namespace kobaru

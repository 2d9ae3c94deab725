#pragma once
// Letting the window handle what is pending.

namespace kobaru {

// Lets the window handle its pending events once (between two tools of a make).
class IEventPump {
public:
    virtual ~IEventPump() = default;
    virtual void ProcessPendingEvents() = 0;
};

}  // namespace kobaru

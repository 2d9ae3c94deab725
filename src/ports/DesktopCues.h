#pragma once
// What the core asks of the desktop besides boxes: the default beep and
// whether Shift is held.
namespace kobaru {

class IDesktopCues {
public:
    virtual ~IDesktopCues() = default;
    virtual void Beep() = 0;
    // Whether Shift is held at this moment.
    virtual bool ShiftHeld() = 0;
};

}  // namespace kobaru

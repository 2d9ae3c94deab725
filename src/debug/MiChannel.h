#pragma once
// One conversation with gdb through its machine interface. Each command goes
// out with a token of its own and is answered by the result record that
// carries the token; whatever gdb prints meanwhile (the program's output,
// notes on breakpoints, the program's stop) is handed to the caller as it
// comes. While it waits, the window is kept alive and a request to end the
// session is heard, so no wait can hang the program.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "debug/MiRecord.h"
#include "debug/MiTransport.h"

namespace kobaru {

enum class MiWaitEnd {
    Answered,       // the awaited record came
    EndRequested,   // the user asked to end the session
    DebuggerEnded,  // gdb closed its output (it ended, or died)
    TimedOut,       // the limit passed first
};

struct MiWaitHooks {
    // Called whenever a wait has seen nothing for a moment: the window
    // handles its events there.
    std::function<void()> idle;
    // True once the user asked to end the session.
    std::function<bool()> endRequested;
    // Every record that is not the awaited one, in order.
    std::function<void(const MiRecord&)> other;
};

class MiChannel {
public:
    explicit MiChannel(std::unique_ptr<IMiTransport> transport)
        : transport_(std::move(transport)) {}

    // Sends `command` ("-exec-next") and waits at most `limit` for its result
    // record, which lands in `result`.
    MiWaitEnd Command(std::string_view command, const MiWaitHooks& hooks,
                      std::chrono::milliseconds limit, MiRecord& result);
    // Waits at most `limit` for the next asynchronous record of that class
    // ("stopped"); one that came during an earlier wait counts.
    MiWaitEnd WaitForAsync(std::string_view asyncClass, const MiWaitHooks& hooks,
                           std::chrono::milliseconds limit, MiRecord& record);

    void Interrupt() { transport_->Interrupt(); }
    // Ends gdb; the channel answers nothing afterwards.
    void Kill();
    bool Ended() const { return ended_; }

private:
    MiWaitEnd Wait(const std::function<bool(const MiRecord&)>& awaited, const MiWaitHooks& hooks,
                   std::chrono::milliseconds limit, MiRecord& found);

    std::unique_ptr<IMiTransport> transport_;
    MiLineSplitter lines_;
    std::uint64_t nextToken_ = 1;
    bool ended_ = false;
    // A stop that came while a command's result was awaited.
    std::optional<MiRecord> earlyStop_;
};

}  // namespace kobaru

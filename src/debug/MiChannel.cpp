/*
 * Sends commands to gdb and waits for matching records, with Command and WaitForAsync both built
 * on one polling loop, Wait. They differ in the test that picks the awaited record. A stop that
 * arrives during another wait is stored in earlyStop_, where the next WaitForAsync for "stopped"
 * finds it. Once ended_ is set, no further command is written.
 */
#include "debug/MiChannel.h"

namespace kobaru {

namespace {

// How long one read waits before the window gets its turn.
constexpr std::chrono::milliseconds kPollInterval{15};

}  // namespace

MiWaitEnd MiChannel::Command(std::string_view command, const MiWaitHooks& hooks,
                             std::chrono::milliseconds limit, MiRecord& result) {
    if (ended_) return MiWaitEnd::DebuggerEnded;
    // A fresh number for each command keeps a late answer to one that timed out from being taken
    // for this one's.
    const std::uint64_t token = nextToken_++;
    std::string line = std::to_string(token);
    line.append(command);
    line.push_back('\n');
    if (!transport_->Write(line)) {
        ended_ = true;
        return MiWaitEnd::DebuggerEnded;
    }
    return Wait(
        [token](const MiRecord& record) {
            return record.type == MiRecordType::Result && record.token == token;
        },
        hooks, limit, result);
}

MiWaitEnd MiChannel::WaitForAsync(std::string_view asyncClass, const MiWaitHooks& hooks,
                                  std::chrono::milliseconds limit, MiRecord& record) {
    // Moved out and reset, so one stored stop answers one wait.
    if (earlyStop_ && earlyStop_->resultClass == asyncClass) {
        record = std::move(*earlyStop_);
        earlyStop_.reset();
        return MiWaitEnd::Answered;
    }
    return Wait(
        [asyncClass](const MiRecord& candidate) {
            return candidate.type == MiRecordType::ExecAsync && candidate.resultClass == asyncClass;
        },
        hooks, limit, record);
}

void MiChannel::Kill() {
    transport_->Kill();
    ended_ = true;
}

MiWaitEnd MiChannel::Wait(const std::function<bool(const MiRecord&)>& awaited,
                          const MiWaitHooks& hooks, std::chrono::milliseconds limit,
                          MiRecord& found) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string line;
    bool cut = false;
    for (;;) {
        // What is already read comes first: a record is never left waiting.
        while (lines_.Next(line, cut)) {
            MiRecord record = ParseMiRecord(line);
            if (cut) record.truncated = true;
            // Tested before the stop check below, so a wait for "stopped" receives the record
            // directly instead of storing it.
            if (awaited(record)) {
                found = std::move(record);
                return MiWaitEnd::Answered;
            }
            // A stored stop bypasses hooks.other, and a newer one replaces it.
            if (record.type == MiRecordType::ExecAsync && record.resultClass == "stopped") {
                // Kept for the WaitForAsync that follows the command.
                earlyStop_ = std::move(record);
                continue;
            }
            if (hooks.other) hooks.other(record);
        }
        // Checked only after the lines are drained, so records in gdb's last output are still
        // delivered.
        if (ended_) return MiWaitEnd::DebuggerEnded;
        if (hooks.endRequested && hooks.endRequested()) return MiWaitEnd::EndRequested;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return MiWaitEnd::TimedOut;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        std::string bytes;
        // With 40 ms left the read waits up to 15, with 6 left up to 6, so the deadline and the
        // end request are looked at again soon.
        switch (transport_->Read(bytes, std::min(left, kPollInterval))) {
            case InteractiveProcess::ReadResult::Data: lines_.Feed(bytes); break;
            case InteractiveProcess::ReadResult::Ended:
                // A last line without its line end still counts.
                lines_.Feed(bytes);
                // If the output already ended with a line end, this adds an empty line, which is
                // parsed as an Other record.
                lines_.Feed("\n");
                ended_ = true;
                break;
            case InteractiveProcess::ReadResult::Timeout:
                if (hooks.idle) hooks.idle();
                break;
        }
    }
}

}  // namespace kobaru

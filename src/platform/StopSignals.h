#pragma once
// A console program's stop: an interrupt (Ctrl+C) or a termination asked for
// by the system (posix/ and win32/ implement it).
#include <functional>

namespace kobaru {

// From now on, the first stop asked for calls onFirst, on a thread of its
// own; a second one ends the process at once, after ending every tool it
// started by force (EndRunningTools). POSIX: SIGINT, SIGTERM and SIGHUP,
// ending with 128 + the signal; Windows: Ctrl+C, Ctrl+Break and the
// console's close, ending with 130. To be called before any other thread is
// started, so every thread inherits the signal mask.
void WatchStopSignals(std::function<void()> onFirst);

}  // namespace kobaru

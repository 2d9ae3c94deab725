#pragma once
// Reading a started InteractiveProcess in a test: until a text has come or
// until its output ends, each giving up after a while so that a program
// that never answers fails the test instead of hanging it.
#include <chrono>
#include <string>

#include "platform/InteractiveProcess.h"

namespace kobaru::testing {

// How long a test waits for what the program must do before it fails.
constexpr std::chrono::seconds kProcessGiveUp{20};

// Reads until `text` is among what came; false when the output ended
// without it or it did not come in time.
inline bool ReadUntil(InteractiveProcess& process, std::string& seen, const std::string& text) {
    const auto giveUp = std::chrono::steady_clock::now() + kProcessGiveUp;
    while (seen.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        if (process.Read(seen, std::chrono::milliseconds(100)) ==
            InteractiveProcess::ReadResult::Ended)
            return seen.find(text) != std::string::npos;
    }
    return true;
}

// Reads until the output ends; false when it did not in time.
inline bool ReadToEnd(InteractiveProcess& process, std::string& seen) {
    const auto giveUp = std::chrono::steady_clock::now() + kProcessGiveUp;
    while (process.Read(seen, std::chrono::milliseconds(100)) !=
           InteractiveProcess::ReadResult::Ended)
        if (std::chrono::steady_clock::now() > giveUp) return false;
    return true;
}

}  // namespace kobaru::testing

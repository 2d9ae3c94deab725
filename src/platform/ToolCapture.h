#pragma once
// What both tool runners do with a tool's output and the passing of time:
// each read goes into the buffer with a NUL after it and is shown to the
// watch, reading stops one chunk short of the capacity, and the watch's tick
// comes at most once per its interval.
#include <chrono>
#include <cstddef>

#include "ports/ToolRunner.h"

namespace kobaru {

class ToolCapture {
public:
    using Clock = std::chrono::steady_clock;

    ToolCapture(char* buffer, std::size_t capacity, const ToolRunWatch& watch);

    // Whether reads go on: never for a capacity of one chunk or less; not
    // after the read limit or EndReading.
    bool Reading() const { return reading_; }
    void EndReading() { reading_ = false; }
    // Where the next read goes, and how much it may ask for.
    char* Next() const { return buffer_ + total_; }
    std::size_t Chunk() const { return chunk_; }
    // `got` bytes (at least one) were read to Next().
    void Took(std::size_t got);

    void MarkStopped() { end_ = ToolRunEnd::Stopped; }
    // Stopped, LimitReached, or else OutputEnded.
    ToolRunEnd End() const { return end_; }

    Clock::time_point NextTick() const { return nextTick_; }
    // Tells the watch that time has passed, once its interval is up.
    void TickIfDue();

private:
    char* const buffer_;
    const std::size_t capacity_;
    const std::size_t chunk_;
    const ToolRunWatch& watch_;
    const std::chrono::milliseconds tickInterval_;
    std::size_t total_ = 0;
    bool reading_;
    ToolRunEnd end_ = ToolRunEnd::OutputEnded;
    Clock::time_point nextTick_;
};

}  // namespace kobaru

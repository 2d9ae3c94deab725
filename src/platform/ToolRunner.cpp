/*
 * Keeps a tool's captured output within its buffer and paces the watch's ticks; a tool that could
 * not start has its error line delivered through the same kind of buffer and watch.
 */
#include "platform/ToolRunner.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/ToolCapture.h"

namespace kobaru {

std::size_t CaptureChunkSize(std::size_t capacity) {
    const std::size_t chunk = capacity / 128;
    return chunk == 0 ? 1 : chunk;
}

ToolCapture::ToolCapture(char* buffer, std::size_t capacity, const ToolRunWatch& watch)
    : buffer_(buffer),
      capacity_(capacity),
      chunk_(CaptureChunkSize(capacity)),
      watch_(watch),
      tickInterval_(std::max(watch.tickInterval, std::chrono::milliseconds(1))),
      reading_(capacity > chunk_),
      nextTick_(Clock::now() + tickInterval_) {}

void ToolCapture::Took(std::size_t got) {
    total_ += got;
    buffer_[total_] = '\0';
    if (watch_.output) watch_.output(std::string_view(buffer_ + total_ - got, got));
    if (watch_.keepOnlyLatest) {
        // The next read overwrites this one, so the read limit below is never reached in this
        // mode.
        total_ = 0;
        return;
    }
    // A read asks for at most one chunk, so starting one only below this limit leaves room for its
    // bytes and the NUL. With capacity 65536 the chunk is 512 and reading ends at 65024 bytes.
    if (total_ >= capacity_ - chunk_) {
        reading_ = false;
        // A stop that is already marked stays the reported end.
        if (end_ == ToolRunEnd::OutputEnded) end_ = ToolRunEnd::LimitReached;
    }
}

void ToolCapture::TickIfDue() {
    if (!watch_.tick || Clock::now() < nextTick_) return;
    watch_.tick();
    // Counted from the end of the tick, so a slow one is not followed by a burst.
    nextTick_ = Clock::now() + tickInterval_;
}

ToolRunEnd ReportNotStarted(const std::string& program, int error, char* buffer,
                            std::size_t capacity, const ToolRunWatch& watch) {
    const std::string line = NotStartedLine(program, error);
    const std::size_t n = line.size() < capacity ? line.size() : capacity;
    std::memcpy(buffer, line.data(), n);
    buffer[n] = '\0';
    if (watch.output && n > 0) watch.output(std::string_view(buffer, n));
    return ToolRunEnd::NotStarted;
}

}  // namespace kobaru

#include "platform/ToolRunner.h"

#include <cstring>
#include <string_view>

namespace kobaru {

std::size_t CaptureChunkSize(std::size_t capacity) {
    const std::size_t chunk = capacity / 128;
    return chunk == 0 ? 1 : chunk;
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

#include "platform/ToolRunner.h"

namespace kobaru {

std::size_t CaptureChunkSize(std::size_t capacity) {
    const std::size_t chunk = capacity / 128;
    return chunk == 0 ? 1 : chunk;
}

}  // namespace kobaru

#pragma once
// Running one tool with its output captured, as the make sees it.
#include <cstddef>
#include <string>

namespace kobaru {

// The make's capture buffer and the capacity the runner is given (one less,
// so the terminating NUL always fits).
inline constexpr std::size_t kCaptureBufferSize = 1048576;
inline constexpr std::size_t kCaptureCapacity = kCaptureBufferSize - 1;

// The make reaches the runner through this, so a window test can run the make
// with a runner of its own.
class IToolRunner {
public:
    virtual ~IToolRunner() = default;
    virtual void RunTool(const std::string& commandLine, const std::string& workDir, char* buffer,
                         std::size_t capacity) = 0;
};

}  // namespace kobaru

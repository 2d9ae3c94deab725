#include "platform/ToolRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/ChildProcess.h"
#include "platform/CommandLineSplit.h"

namespace kobaru {

namespace {

// A pipe whose ends are close-on-exec and above the standard descriptors, so
// that placing them at 0, 1 and 2 in the child never meets an end already
// sitting there.
bool MakePipe(int fds[2]) {
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    for (int i = 0; i < 2; ++i) {
        if (fds[i] > 2) continue;
        const int moved = ::fcntl(fds[i], F_DUPFD_CLOEXEC, 3);
        ::close(fds[i]);
        fds[i] = moved;
    }
    if (fds[0] >= 0 && fds[1] >= 0) return true;
    if (fds[0] >= 0) ::close(fds[0]);
    if (fds[1] >= 0) ::close(fds[1]);
    return false;
}

// How long a tool whose output has ended may take to end before it is left
// to be reaped in the background.
constexpr int kEndingToolWaitMs = 50;

void CloseIfOpen(int fd) {
    if (fd >= 0) ::close(fd);
}

}  // namespace

std::size_t CaptureChunkSize(std::size_t capacity) {
    const std::size_t chunk = capacity / 128;
    return chunk == 0 ? 1 : chunk;
}

void RunTool(const std::string& commandLine, const std::string& workDir, char* buffer,
             std::size_t capacity) {
    buffer[0] = '\0';
    const std::vector<std::string> argv = SplitCommandLine(commandLine);
    const std::string path = ResolveProgramPath(argv.front(), /*supplyExe=*/true);
    if (path.empty()) return;

    int out[2], in[2];
    if (!MakePipe(out)) return;
    if (!MakePipe(in)) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    const pid_t pid = StartChild({path, argv, workDir, in[0], out[1], out[1]});
    // From here the output pipe ends as soon as the tool (and whatever it
    // handed its ends to) has closed them.
    ::close(out[1]);
    ::close(in[0]);
    if (pid < 0) {
        ::close(out[0]);
        ::close(in[1]);
        return;
    }

    // Tells us when the tool itself has ended; without it (an old kernel)
    // only the end of the output counts.
    const int pidfd = OpenChildHandle(pid);
    bool toolEnded = false;
    const std::size_t chunk = CaptureChunkSize(capacity);
    std::size_t total = 0;
    while (capacity > chunk && total < capacity - chunk) {
        if (pidfd >= 0 && !toolEnded) {
            pollfd fds[2] = {{out[0], POLLIN, 0}, {pidfd, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (fds[0].revents == 0) {
                // The tool has ended but something it started still holds
                // the pipe: take what is waiting in it, then stop.
                toolEnded = true;
                ::fcntl(out[0], F_SETFL, ::fcntl(out[0], F_GETFL) | O_NONBLOCK);
                continue;
            }
        }
        const ssize_t n = ::read(out[0], buffer + total, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        total += static_cast<std::size_t>(n);
        buffer[total] = '\0';
    }

    // A tool still writing now meets a closed pipe; its standard input ends.
    ::close(out[0]);
    ::close(in[1]);
    // A tool whose output has ended is normally ending itself. Reaping it
    // once it has is much cheaper than leaving it to end beside the next
    // tool's start (which then waits for the processor on a busy machine);
    // one that runs on is left to the background after a moment.
    if (pidfd >= 0 && !toolEnded) {
        pollfd end{pidfd, POLLIN, 0};
        while (::poll(&end, 1, kEndingToolWaitMs) < 0 && errno == EINTR) {
        }
    }
    CloseIfOpen(pidfd);
    ReapWhenEnded(pid);
}

}  // namespace kobaru

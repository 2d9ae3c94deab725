#pragma once
// The pipe to a running debugger, as the session sees it: lines go in, output
// comes back, and the debugger can be interrupted or ended. The real one is a
// process of sh-elf-gdb (InteractiveProcess); a test may give a scripted one.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/InteractiveProcess.h"

namespace kobaru {

class IMiTransport {
public:
    virtual ~IMiTransport() = default;
    // False when the debugger no longer reads (it ended).
    virtual bool Write(std::string_view text) = 0;
    virtual InteractiveProcess::ReadResult Read(std::string& out,
                                                std::chrono::milliseconds timeout) = 0;
    // As Ctrl+C would: a running program stops.
    virtual void Interrupt() = 0;
    // Ends the debugger at once.
    virtual void Kill() = 0;
};

// Starts the debugger for a session.
class IDebuggerLauncher {
public:
    virtual ~IDebuggerLauncher() = default;
    // nullptr when it cannot start; `error` then holds the errno value.
    virtual std::unique_ptr<IMiTransport> Launch(const std::string& program,
                                                 const std::vector<std::string>& args,
                                                 const std::string& workDir, int& error) = 0;
};

// A real process through real pipes.
class ProcessDebuggerLauncher : public IDebuggerLauncher {
public:
    std::unique_ptr<IMiTransport> Launch(const std::string& program,
                                         const std::vector<std::string>& args,
                                         const std::string& workDir, int& error) override;
};

}  // namespace kobaru

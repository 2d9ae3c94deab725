/*
 * Runs the debugger as a child process behind the IMiTransport interface. ProcessTransport passes
 * each call on to the one InteractiveProcess it owns. Launch gives it out only once Start has
 * succeeded, so whoever holds an IMiTransport from here never has to start it.
 */
#include "debug/MiTransport.h"

namespace kobaru {

namespace {

class ProcessTransport : public IMiTransport {
public:
    bool Start(const std::string& program, const std::vector<std::string>& args,
               const std::string& workDir, int& error) {
        return process_.Start(program, args, workDir, error);
    }
    bool Write(std::string_view text) override { return process_.Write(text); }
    InteractiveProcess::ReadResult Read(std::string& out,
                                        std::chrono::milliseconds timeout) override {
        return process_.Read(out, timeout);
    }
    void Interrupt() override { process_.Interrupt(); }
    void Kill() override { process_.Kill(); }

private:
    InteractiveProcess process_;
};

}  // namespace

std::unique_ptr<IMiTransport> ProcessDebuggerLauncher::Launch(const std::string& program,
                                                              const std::vector<std::string>& args,
                                                              const std::string& workDir,
                                                              int& error) {
    auto transport = std::make_unique<ProcessTransport>();
    // On failure the transport is destroyed here and the caller gets nullptr, with `error` as
    // Start left it.
    if (!transport->Start(program, args, workDir, error)) return nullptr;
    return transport;
}

}  // namespace kobaru

#pragma once
// A scripted debugger on the other end of the session's pipe: each command
// the session writes is answered by the test's script, with the command's
// token put where the script writes "{t}". It can die, stay silent and be
// interrupted, as a real gdb can.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "debug/MiTransport.h"

namespace kobaru::testing {

class FakeGdb : public IMiTransport {
public:
    // The lines that answer one command (given without its token).
    std::function<std::vector<std::string>(const std::string& command)> script;
    // Lines printed when the program is interrupted.
    std::vector<std::string> onInterrupt;
    std::vector<std::string> commands;
    bool dead = false;
    // Set when the session ends this gdb (the launcher's flag outlives it).
    bool* killed = nullptr;

    bool Write(std::string_view text) override {
        if (dead) return false;
        std::size_t digits = 0;
        while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
        const std::string token(text.substr(0, digits));
        std::string command(text.substr(digits));
        while (!command.empty() && command.back() == '\n') command.pop_back();
        commands.push_back(command);
        for (std::string line : script(command)) {
            for (std::size_t at = line.find("{t}"); at != std::string::npos; at = line.find("{t}"))
                line.replace(at, 3, token);
            pending += line + "\n";
        }
        return true;
    }
    InteractiveProcess::ReadResult Read(std::string& out, std::chrono::milliseconds) override {
        if (!pending.empty()) {
            out += pending;
            pending.clear();
            return InteractiveProcess::ReadResult::Data;
        }
        return dead ? InteractiveProcess::ReadResult::Ended
                    : InteractiveProcess::ReadResult::Timeout;
    }
    void Interrupt() override {
        for (const std::string& line : onInterrupt) pending += line + "\n";
    }
    void Kill() override {
        if (killed != nullptr) *killed = true;
        dead = true;
    }
    // The commands written so far that begin with `start`.
    std::vector<std::string> CommandsStartingWith(const std::string& start) const {
        std::vector<std::string> found;
        for (const std::string& command : commands)
            if (command.rfind(start, 0) == 0) found.push_back(command);
        return found;
    }

private:
    std::string pending;
};

// Hands out one FakeGdb, kept reachable for the test.
// `gdb` is valid while the session holds it, until it ends (killed).
class FakeGdbLauncher : public IDebuggerLauncher {
public:
    FakeGdb* gdb = nullptr;
    bool killed = false;
    bool refuse = false;
    std::vector<std::string> args;
    std::string workDir;
    std::function<void(FakeGdb&)> prepare;

    std::unique_ptr<IMiTransport> Launch(const std::string&,
                                         const std::vector<std::string>& arguments,
                                         const std::string& folder, int& error) override {
        if (refuse) {
            error = 2;
            return nullptr;
        }
        args = arguments;
        workDir = folder;
        auto made = std::make_unique<FakeGdb>();
        gdb = made.get();
        made->killed = &killed;
        if (prepare) prepare(*made);
        return made;
    }
};

}  // namespace kobaru::testing

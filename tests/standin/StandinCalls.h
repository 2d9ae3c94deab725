#pragma once
// Test-side view of the stand-in: a tool folder laid out like the real one,
// the records of the starts it saw, and a wait for a child to be reaped.
// The including test program is compiled with KOBARU_STANDIN, the stand-in's
// path.
#ifdef _WIN32
#include <windows.h>
#else
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "standin/StandinFormat.h"

namespace kobaru::standin {

struct Call {
    std::map<std::string, std::string> fields;  // the last value of each key
    std::vector<std::string> argv;

    std::string operator[](const std::string& key) const {
        const auto it = fields.find(key);
        return it == fields.end() ? std::string() : it->second;
    }
    bool Has(const std::string& key) const { return fields.count(key) != 0; }
#ifdef _WIN32
    DWORD Pid() const { return static_cast<DWORD>(std::stoul((*this)["pid"])); }
#else
    pid_t Pid() const { return static_cast<pid_t>(std::stol((*this)["pid"])); }
#endif
};

inline std::vector<Call> ParseCalls(const std::string& text) {
    std::vector<Call> calls;
    Call current;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line == "end") {
            calls.push_back(std::move(current));
            current = Call();
            continue;
        }
        const std::size_t eq = line.find('=');
        std::string value;
        for (std::size_t i = eq + 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                ++i;
                value += line[i] == 'n' ? '\n' : line[i];
            } else {
                value += line[i];
            }
        }
        const std::string key = line.substr(0, eq);
        if (key == "argv") current.argv.push_back(value);
        current.fields[key] = value;
    }
    return calls;
}

// The calls of the stand-in started under `name`.
inline std::vector<Call> Named(const std::vector<Call>& calls, const std::string& name) {
    std::vector<Call> found;
    for (const Call& c : calls)
        if (c["name"] == name) found.push_back(c);
    return found;
}

// A folder holding the stand-in under the tool chain's names, plus any other
// name given (say "editor").
class ToolFolder {
public:
    explicit ToolFolder(std::filesystem::path folder,
                        std::vector<std::string> names = {"SHC.exe", "asmsh", "lnk", "cnvs"})
        : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
        for (const std::string& n : names) Add(n);
    }
    void Add(const std::string& name) const {
#ifdef _WIN32
        // A copy under the name Windows starts it by: ".exe" is part of the
        // file's name whether or not the command line says it. Not a hard
        // link: a file that runs somewhere under any of its names cannot be
        // deleted, and tests delete tools while others run.
        std::filesystem::copy_file(KOBARU_STANDIN, FilePath(name));
#else
        std::filesystem::create_symlink(KOBARU_STANDIN, folder_ / name);
#endif
    }
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    // The file of the stand-in started by that name: on Windows with ".exe"
    // when the name has none.
    std::string FilePath(const std::string& name) const {
#ifdef _WIN32
        std::filesystem::path file = folder_ / name;
        if (!file.has_extension()) file += ".exe";
        return file.string();
#else
        return Path(name);
#endif
    }
    const std::filesystem::path& Folder() const { return folder_; }
    // Script for the stand-in started as `name` (without ".exe").
    void Script(const std::string& name, const std::string& lines) const {
        std::ofstream(folder_ / (name + ".script"), std::ios::binary | std::ios::trunc) << lines;
    }
    std::string LogPath() const { return (folder_ / "calls.log").string(); }
    std::vector<Call> Calls() const {
        std::ifstream in(LogPath(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return ParseCalls(text);
    }

private:
    std::filesystem::path folder_;
};

#ifdef _WIN32
// Windows leaves no zombie: returns once the process has ended.
inline void WaitUntilReaped(DWORD pid) {
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (!process) return;
    ::WaitForSingleObject(process, INFINITE);
    ::CloseHandle(process);
}
#else
// Returns once the child `pid` of this process has ended and been reaped by
// someone else (our reaper): first a blocking wait for its end, then for the
// reaper's waitpid, which follows within moments. Hangs, and so fails by the
// test's time-out, if the child is never reaped.
inline void WaitUntilReaped(pid_t pid) {
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
        }
        ::close(fd);
    }
    for (;;) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) < 0 &&
            errno == ECHILD)
            return;
        ::sched_yield();
    }
}
#endif

}  // namespace kobaru::standin

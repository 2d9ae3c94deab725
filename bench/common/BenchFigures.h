#pragma once
// What the timed benchmarks share: clocks, the median of the rounds, the
// machine's load (other work weighs on wall-clock figures, so each report
// says how much), and the plain loop a make is measured against.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace kobaru::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

enum class CpuOf { All, Self, Children };

// User and system time of this process and/or of its children reaped so far.
inline double CpuSeconds(CpuOf of = CpuOf::All) {
    double total = 0;
    for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        if (of == CpuOf::Self && who != RUSAGE_SELF) continue;
        if (of == CpuOf::Children && who != RUSAGE_CHILDREN) continue;
        rusage u{};
        getrusage(who, &u);
        total += static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
                 static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
    }
    return total;
}

// The one- and five-minute load averages, "0.42 (5 min 1.10)".
inline std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five;
    in >> one >> five;
    return one.empty() ? "?" : one + " (5 min " + five + ")";
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Starts each argv in `folder` and waits for it, nothing else: what a make
// of the same programs is measured against.
inline void PlainLoop(const std::vector<std::vector<std::string>>& argvs,
                      const std::string& folder) {
    for (const auto& args : argvs) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        pid_t pid;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status;
            waitpid(pid, &status, 0);
        }
        posix_spawn_file_actions_destroy(&actions);
    }
}

}  // namespace kobaru::bench

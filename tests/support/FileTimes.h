#pragma once
// Setting a file's modification time to a whole second, so that the order
// of changes in a test never depends on the clock's resolution.
#ifdef _WIN32
#include <chrono>
#include <filesystem>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif
#include <ctime>
#include <string>

namespace kobaru::testing {

// Seconds since 1970; false when the time could not be set.
inline bool SetModifiedTime(const std::string& path, long long seconds) {
#ifdef _WIN32
    std::error_code error;
    const std::chrono::sys_seconds when{std::chrono::seconds(seconds)};
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::from_sys(when),
                                     error);
    return !error;
#else
    const struct timespec times[2] = {{static_cast<time_t>(seconds), 0},
                                      {static_cast<time_t>(seconds), 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
#endif
}

// Now, to the second.
inline long long SecondsNow() { return static_cast<long long>(std::time(nullptr)); }

}  // namespace kobaru::testing

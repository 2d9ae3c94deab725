#pragma once
// The calendar time of this machine's time zone (posix/ and win32/ implement
// it; the C library's own localtime is not safe on several threads).
#include <ctime>

namespace kobaru {

std::tm LocalTime(std::time_t when);

}  // namespace kobaru

/*
 * Breaks a time down into calendar fields in the local time zone.
 */
#include "platform/LocalTime.h"

namespace kobaru {

std::tm LocalTime(std::time_t when) {
    std::tm local{};
    localtime_s(&local, &when);
    return local;
}

}  // namespace kobaru

/*
 * Breaks a time down into local calendar fields through localtime_r, which shares no static
 * buffer.
 */
#include "platform/LocalTime.h"

namespace kobaru {

std::tm LocalTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

}  // namespace kobaru

/*
 * Reads and changes the variables of our own environment.
 */
#include "platform/ProcessEnvironment.h"

#include <unistd.h>

#include <cstdlib>

namespace kobaru {

bool SetProcessVariable(const std::string& name, const std::string& value) {
    // An empty value removes the variable instead of setting it to nothing.
    if (value.empty()) return ::unsetenv(name.c_str()) == 0;
    return ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

unsigned long CurrentProcessId() { return static_cast<unsigned long>(::getpid()); }

// nullopt means unset; a variable that is set but empty gives "".
std::optional<std::string> ProcessVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace kobaru

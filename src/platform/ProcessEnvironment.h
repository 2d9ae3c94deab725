#pragma once
// Our own process environment, which every program we start inherits.
#include <optional>
#include <string>

namespace kobaru {

// Sets name to value; an empty value removes the variable instead. False when
// the system refuses (an invalid name).
bool SetProcessVariable(const std::string& name, const std::string& value);

// This process's id.
unsigned long CurrentProcessId();

// The variable's value, nullopt when it is not set.
std::optional<std::string> ProcessVariable(const std::string& name);

}  // namespace kobaru

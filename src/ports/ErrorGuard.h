#pragma once
// The error guard around every command: an error that a command leaves
// unhandled ends that command only; its message is shown in the error box and
// the program goes on.
#include <exception>
#include <utility>

#include "ports/UserPort.h"

namespace kobaru {

// Runs `command`; a std::exception escaping it goes to the error box. Returns
// false when the command was ended by an error.
template <class Command>
bool RunGuarded(IUserPort& user, Command&& command) {
    try {
        std::forward<Command>(command)();
        return true;
    } catch (const std::exception& error) {
        user.ShowError(error.what());
        return false;
    }
}

}  // namespace kobaru

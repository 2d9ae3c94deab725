/*
 * Sets and reads this process's environment variables, converting to and from wide text; reads ask
 * the system's block, not the C library's copy.
 */
#include "platform/ProcessEnvironment.h"

#include <cstdlib>

#include "platform/win32/WideText.h"

namespace kobaru {

// The system's environment block is what programs we start inherit; the C
// library's copy is kept in step with it for code that reads getenv.
bool SetProcessVariable(const std::string& name, const std::string& value) {
    if (name.empty() || name.find('=') != std::string::npos) return false;
    const std::wstring wideName = WideOf(name);
    const std::wstring wideValue = WideOf(value);
    _wputenv_s(wideName.c_str(), wideValue.c_str());
    // An empty value removes the variable, and reports success even when there was none to remove.
    return ::SetEnvironmentVariableW(wideName.c_str(),
                                     value.empty() ? nullptr : wideValue.c_str()) != 0 ||
           value.empty();
}

unsigned long CurrentProcessId() { return ::GetCurrentProcessId(); }

std::optional<std::string> ProcessVariable(const std::string& name) {
    if (name.empty()) return std::nullopt;
    const std::wstring wideName = WideOf(name);
    std::wstring value(256, L'\0');
    for (;;) {
        ::SetLastError(ERROR_SUCCESS);
        const DWORD n = ::GetEnvironmentVariableW(wideName.c_str(), value.data(),
                                                  static_cast<DWORD>(value.size()));
        // Zero also comes back for a variable set to empty text; the error code, cleared
        // beforehand, tells the two apart.
        if (n == 0) {
            if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
            return std::string();
        }
        if (n < value.size()) {
            value.resize(n);
            return Utf8Of(value);
        }
        // Too small: n now counts the closing NUL, so a 300-character value gives 301 and the next
        // pass fits.
        value.resize(n);
    }
}

}  // namespace kobaru

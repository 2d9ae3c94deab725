#pragma once
// Sets an environment variable for one test (the tools it starts inherit it)
// and puts the old value back.
#include <cstdlib>
#include <optional>
#include <string>

namespace kobaru::testing {

class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        Set(name, value.c_str());
    }
    ~ScopedVariable() { Set(name_, old_ ? old_->c_str() : nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // nullptr removes the variable (on Windows, so does an empty value).
    static void Set(const char* name, const char* value) {
#ifdef _WIN32
        _putenv_s(name, value ? value : "");
#else
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
#endif
    }

    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace kobaru::testing

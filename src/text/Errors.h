#pragma once
// Errors the platform layer raises and that end the current command. The
// window layer's error guard shows what() in an error box and goes on.
#include <stdexcept>
#include <string>

namespace kobaru {

class KobaruError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failed write of a settings or project file: "<path> に書き込めません".
class WriteError : public KobaruError {
public:
    explicit WriteError(const std::string& path) : KobaruError(path + " に書き込めません") {}
};

}  // namespace kobaru

#pragma once
// A file that goes when a signal ends the program before the file's owner
// could remove it: the program's temporary files (posix/ and win32/
// implement it). On POSIX the signals that end a program by default
// (SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE) remove every such file and then
// end the program as the signal would have; a signal the program ignores
// stays ignored. Windows ends a stopped tool by force, which nothing can
// follow: there the files stay to be found by their name later.
#include <string>

namespace kobaru {

class RemovedOnStop {
public:
    // Remembers path (up to a few files of up to 4095 bytes each at once;
    // another is not remembered) until the object goes. The file itself is
    // left to its owner.
    explicit RemovedOnStop(const std::string& path);
    ~RemovedOnStop();
    RemovedOnStop(const RemovedOnStop&) = delete;
    RemovedOnStop& operator=(const RemovedOnStop&) = delete;

    // Whether a signal would remove the file.
    bool Remembered() const { return slot_ >= 0; }

private:
    int slot_ = -1;
};

}  // namespace kobaru

#pragma once
// Files a tool removes when a signal ends it. The make stops a tool by
// signalling its process group (the GNU program it runs goes with it); an
// output not yet in place must not stay behind then. While an object of this
// class lives, an interrupt, termination or hang-up signal removes its file
// before the signal ends the tool as it would have; a handler installed
// earlier for that signal runs as well. A signal the tool ignored stays
// ignored.
#include <string>

namespace kobaru::tools {

class RemoveOnStop {
public:
    explicit RemoveOnStop(std::string path);
    ~RemoveOnStop();
    RemoveOnStop(const RemoveOnStop&) = delete;
    RemoveOnStop& operator=(const RemoveOnStop&) = delete;

    // False when every place for such a file is taken (the file is then
    // removed only by the tool's ordinary way out).
    bool Watched() const { return slot_ >= 0; }

private:
    std::string path_;
    int slot_ = -1;
};

}  // namespace kobaru::tools

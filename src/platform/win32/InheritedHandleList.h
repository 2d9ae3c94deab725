#pragma once
// The attribute list that limits what a process we start inherits to its
// own pipe ends, against inheritable handles made elsewhere in the program.
// Where the system has no such list, the process is started without one.
#include <windows.h>

#include <vector>

namespace kobaru {

class InheritedHandleList {
public:
    explicit InheritedHandleList(std::vector<HANDLE> handles);
    ~InheritedHandleList();
    InheritedHandleList(const InheritedHandleList&) = delete;
    InheritedHandleList& operator=(const InheritedHandleList&) = delete;

    // Puts the list into `startup` when there is one; the creation flag
    // CreateProcessW needs for it then, 0 otherwise.
    DWORD AttachTo(STARTUPINFOEXW& startup);

private:
    std::vector<HANDLE> handles_;  // the list points into it
    std::vector<char> memory_;
    bool listed_ = false;
};

}  // namespace kobaru

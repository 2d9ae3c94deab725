#include "platform/SingleInstance.h"

#include "platform/win32/WideText.h"

namespace kobaru {

// Two calls, as the check and the creation are two steps: two copies started
// at the same instant may both pass the check.
SingleInstanceMark::SingleInstanceMark(const std::string& name) {
    const std::wstring wide = WideOf(name);
    if (HANDLE existing = ::OpenMutexW(MUTEX_ALL_ACCESS, FALSE, wide.c_str())) {
        ::CloseHandle(existing);
        state_ = State::HeldByAnother;
        return;
    }
    handle_ = ::CreateMutexW(nullptr, TRUE, wide.c_str());
    state_ = handle_ ? State::Taken : State::Unavailable;
}

SingleInstanceMark::~SingleInstanceMark() {
    if (handle_) ::CloseHandle(static_cast<HANDLE>(handle_));
}

}  // namespace kobaru

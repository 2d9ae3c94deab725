#include "platform/win32/InheritedHandleList.h"

#include <utility>

namespace kobaru {

InheritedHandleList::InheritedHandleList(std::vector<HANDLE> handles)
    : handles_(std::move(handles)) {
    SIZE_T size = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    if (size == 0) return;
    memory_.resize(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(memory_.data());
    if (!::InitializeProcThreadAttributeList(list, 1, 0, &size)) return;
    listed_ =
        ::UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                                    handles_.size() * sizeof(HANDLE), nullptr, nullptr) != 0;
    if (!listed_) ::DeleteProcThreadAttributeList(list);
}

InheritedHandleList::~InheritedHandleList() {
    if (listed_)
        ::DeleteProcThreadAttributeList(
            reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(memory_.data()));
}

DWORD InheritedHandleList::AttachTo(STARTUPINFOEXW& startup) {
    if (!listed_) return 0;
    startup.lpAttributeList = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(memory_.data());
    return EXTENDED_STARTUPINFO_PRESENT;
}

}  // namespace kobaru

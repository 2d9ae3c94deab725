/*
 * Gives our own process id and tells whether a given id may still be running.
 */
#include "platform/ProcessIds.h"

#include "platform/win32/WideText.h"

namespace kobaru {

unsigned long OwnProcessId() { return ::GetCurrentProcessId(); }

bool ProcessMayRun(unsigned long id) {
    if (id == 0) return false;
    const UniqueHandle process(::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id)));
    // Access denied means the process exists, so it counts as running.
    if (!process.valid()) return ::GetLastError() == ERROR_ACCESS_DENIED;
    return ::WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

}  // namespace kobaru

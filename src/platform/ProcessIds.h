#pragma once
// Process ids, for files whose names tell which process owns them (posix/
// and win32/ implement it).

namespace kobaru {

unsigned long OwnProcessId();

// False only when the system says that no process of that id runs; a process
// of another user, which we may not look at, counts as running.
bool ProcessMayRun(unsigned long id);

}  // namespace kobaru

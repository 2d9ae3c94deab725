#pragma once
// The job objects of the programs we started that EndRunningTools
// (platform/ToolRunner.h) ends: each remembered from the start of its
// program until it is closed, so what runs in it is ended at once when we
// exit or are stopped a second time.
#include <windows.h>

#include "platform/win32/WideText.h"

namespace kobaru {

// Remembers the job until ForgetAndClose.
void RememberJob(HANDLE job);

// Forgets the job and closes our handle to it: with kill on job close, what
// still runs in it ends with that last handle.
void ForgetAndClose(HANDLE job);

// A job of its own for a process started suspended, given before it runs:
// what runs in the job ends when our last handle to it closes, and the job
// is remembered until ForgetAndClose. Invalid when the system refuses one;
// the process then runs alone.
UniqueHandle JobOfItsOwn(HANDLE process);

}  // namespace kobaru

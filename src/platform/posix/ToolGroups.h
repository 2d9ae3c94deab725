#pragma once
// The process groups of the tools we started, remembered from the start of
// each until it has ended with everything of its group and is reaped, so
// that EndRunningTools (platform/ToolRunner.h) can end what still runs when
// we exit. A remembered tool is never reaped while it is remembered, so the
// number of its group cannot pass to another group that a signal of ours
// would then reach.
#include <sys/types.h>

#include "platform/posix/ChildProcess.h"

namespace kobaru {

// Starts a tool (StartChild, which puts it in a process group of its own)
// and remembers its group, in one step that EndRunningTools cannot come
// between: a tool that runs is always remembered.
pid_t StartToolChild(const ChildLaunch& launch);

// The run of the tool is over. Once the leader has ended and no other
// process of its group runs, it is reaped and forgotten: at once when that
// is so already, else by a thread that waits for it.
void ReleaseToolGroup(pid_t leader);

}  // namespace kobaru

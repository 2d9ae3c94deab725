#pragma once
// Starting programs directly (never through a shell) and making sure none of
// them is ever left behind as a zombie, without waiting for any of them.
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/posix/UniqueFd.h"

namespace kobaru {

// The file a program text names. A name without "/" is looked up in the
// folders of PATH as execvp does (confstr's default path when PATH is unset),
// never in the current folder: empty and relative PATH entries are skipped,
// so a project folder cannot plant a program that we start; "" when no
// folder holds an executable file of that name. A text with a "/" is a path:
// a relative one is taken from our current folder (not the folder the
// program will run in). With supplyExe, a name without extension that names
// nothing is tried once more with ".exe" appended, the way the tool chain's
// programs are found on the systems they come from. "" when the text is
// empty.
std::string ResolveProgramPath(const std::string& program, bool supplyExe);

// A command line split into the program to start and its argv, as Windows
// starts an unquoted command line: when the line does not begin with a quote,
// the blank-separated prefixes of its start are tried in turn, shortest
// first, and the first that names an executable file (".exe" supplied) is
// the program, even when it holds blanks (a tool folder such as "/home/u/sh
// tools/bin"); the rest of the line is split into the arguments by the
// Microsoft C runtime's rules. A prefix after the first holds a "/", so a
// bare word is never looked up on PATH in its place, and a file we may not
// execute is passed over. When no prefix names one, the line splits as
// SplitCommandLine does. argv[0] is the program text; path is "" when it
// names nothing.
struct ProgramCommand {
    std::string path;
    std::vector<std::string> argv;
};
ProgramCommand ResolveCommandLine(const std::string& commandLine, bool supplyExe);

// The same for a line whose program the caller knows: `program` is the text
// the line begins with, its file found by ResolveProgramPath and never a
// shorter start of the line; the rest of the line gives the arguments. A
// line that does not begin with the program's text (followed by a blank, a
// quote or its end) is resolved as ResolveCommandLine does.
ProgramCommand ResolveKnownProgram(const std::string& program, const std::string& commandLine,
                                   bool supplyExe);

// A pipe whose ends are close-on-exec and above the standard descriptors, so
// that placing them at 0, 1 and 2 in a child never meets an end already
// sitting there. False when the pipe cannot be made, errno telling why.
struct ChildPipe {
    UniqueFd readEnd;
    UniqueFd writeEnd;
};
bool MakeChildPipe(ChildPipe& pipe);

struct ChildLaunch {
    std::string path;               // the file to execute
    std::vector<std::string> argv;  // argv[0] included
    std::string workDir;            // current folder of the child; "" keeps ours
    int stdinFd = -1;               // become the child's 0, 1 and 2
    int stdoutFd = -1;
    int stderrFd = -1;
    // A tool's own helpers stay in its process group (so stopping the tool
    // reaches them); everything Kobaru starts itself leads a session of its own.
    bool ownSession = true;
    // "NAME=value" entries that replace or add variables for the child only.
    std::vector<std::string> extraEnvironment = {};
    // The child is ended (SIGKILL) when the thread that starts it ends, which
    // our process's end, however it comes, includes.
    bool endsWithStarter = false;
};

// Starts the child (with ownSession, in a session of its own, without a
// controlling terminal), with default signal handling and an empty signal
// mask, our environment with the extra entries, and no descriptor of ours but
// the three given. Returns its id, or -1 when it could not be started
// (missing program, unusable folder), errno telling why: then nothing is
// running.
pid_t StartChild(const ChildLaunch& launch);

// A descriptor that becomes readable when the child has ended (Linux pidfd),
// or -1 where the kernel offers none.
int OpenChildHandle(pid_t pid);

// Reaps the child at once when it has ended, else from a background thread
// that waits for it, so neither the caller nor a running make is held up.
void ReapWhenEnded(pid_t pid);

// Sends `signal` to every process of the process group `group` (a child of
// ours started in a session of its own leads one of the same number).
void SignalProcessGroup(pid_t group, int signal);

// Whether a process of the group other than `except` is still running
// (ended processes waiting to be reaped do not count).
bool ProcessGroupHasOthers(pid_t group, pid_t except);

}  // namespace kobaru

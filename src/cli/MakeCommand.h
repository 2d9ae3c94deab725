#pragma once
// kobaru-make: the make of the window, run from a terminal or a build
// server. It reads the window's settings file and the project with their
// rules, runs the same make, writes what the result pane would hold on
// standard output, the box messages and a count of errors and warnings
// (with the linked program's ROM and RAM when the make left one) on
// standard error, and ends with 0 (no error line), 1 (at least one) or 2
// (a usage error, a project that cannot be read, a make that cannot start
// or was stopped). With --run, a make without errors runs the program in
// the simulator; its output follows on standard output and its exit status
// becomes ours (kRunTimedOut, kRunCannotRun when it did not end by itself).
#include <ostream>
#include <string>
#include <vector>

#include "make/MakeState.h"

namespace kobaru {

inline constexpr int kMakeClean = 0;
inline constexpr int kMakeFoundErrors = 1;
inline constexpr int kMakeCannotRun = 2;
// With --run, after a make without errors: the program's own exit status
// when it ran to its end, else one of these.
inline constexpr int kRunTimedOut = 124;
inline constexpr int kRunCannotRun = 125;

// The settings file kobaru-make reads by default: the window's, "kobaru.ini"
// in the executable's folder.
std::string DefaultSettingsFile(const std::string& executablePath);

// The text of --help.
std::string MakeCommandHelp();

// `args` without the program name; `executablePath` locates the settings
// file and the compiler beside the executable. A stop requested through
// state.Stop (from another thread) ends every running tool; the make then
// ends with the stopped line, in the output and on standard error, and the
// result 2. A settings file named by --settings that cannot be read is a
// make that cannot run (2).
int RunMakeCommand(const std::vector<std::string>& args, const std::string& executablePath,
                   std::ostream& out, std::ostream& err, MakeState& state);

}  // namespace kobaru

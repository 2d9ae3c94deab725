#pragma once
// The breakpoints of a project, kept from one debug session to the next in a
// file beside the project file: "sample.prj" keeps them in "sample.brk", so
// the project file keeps its own layout. The file is text, one breakpoint per
// line, its line number, a tab and the source's path (relative to the project
// folder when the source lies inside it, so the folder may move):
//
//   ; Kobaru breakpoints
//   34	average.c
//   12	/home/u/lib/crc.c
//
// A line that does not read as a breakpoint is passed over; a breakpoint is
// kept whatever its state was, so one on a line that held no code is shown
// again, as such, the next time.
#include <string>
#include <string_view>
#include <vector>

#include "debug/DebugState.h"

namespace kobaru {

// "sample.prj" -> "sample.brk"; "" for a project that was never saved.
std::string BreakpointFileOf(const std::string& projectFile);

// The breakpoints of that file, in its order, their paths made absolute
// against the project folder, each State::Kept; none when there is no file.
std::vector<Breakpoint> ReadBreakpointFile(const std::string& path,
                                           const std::string& projectFolder);

// The same from the file's text.
std::vector<Breakpoint> ReadBreakpointText(std::string_view text, const std::string& projectFolder);

// The file's text for these breakpoints.
std::string BreakpointFileText(const std::string& projectFolder,
                               const std::vector<Breakpoint>& breakpoints);

// Writes the breakpoints (their states are not kept); removes the file when
// there are none. Raises WriteError when it cannot be written.
void WriteBreakpointFile(const std::string& path, const std::string& projectFolder,
                         const std::vector<Breakpoint>& breakpoints);

}  // namespace kobaru

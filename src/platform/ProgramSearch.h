#pragma once
// Finding an installed program by name, as a shell would on PATH.
#include <string>

namespace kobaru {

// The first executable regular file called `name` in a folder of PATH (the
// system's default path when PATH is unset), or "" when there is none. Empty
// and relative PATH entries are skipped: they would name the current folder,
// where a received project could plant programs.
std::string FindProgramOnPath(const std::string& name);

// The file of the program `path` names: on Windows ".exe" is added when the
// name has no extension; elsewhere the path as it is.
std::string ProgramFile(const std::string& path);

// Whether `path` names a regular file we may execute.
bool IsExecutableFile(const std::string& path);

}  // namespace kobaru

#pragma once
// The program's own command-line arguments as UTF-8 texts (posix/ and win32/
// implement it: Windows hands main() the ANSI code page's form, which cannot
// hold every file name).
#include <string>
#include <vector>

namespace kobaru {

// The arguments after the program's name.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace kobaru

#pragma once
// libgcc for lnk: the compiler's helper routines (division, remainder, shifts
// by a variable on SH-1 and SH-2, ...) for the program's CPU type and byte
// order, found through the compiler SHC.exe uses.
#include <memory>
#include <string>

#include "common/ProgramTarget.h"
#include "common/TempFile.h"

namespace kobaru::tools {

class RuntimeLibrary {
public:
    // Asks the compiler for its libgcc. Debian's compiler names its helpers
    // without the leading "_" our objects use: a copy with prefixed names is
    // made in `tmpFolder` and lives as long as this object.
    RuntimeLibrary(const ProgramTarget& program, const std::string& tmpFolder);
    ~RuntimeLibrary();

    // "" when there is none for this target (no compiler, a type or byte
    // order it brings no libgcc for, or a program without typed objects);
    // the link then goes ahead without it.
    const std::string& path() const { return path_; }

private:
    std::unique_ptr<TempFile> copy_;
    std::string path_;
};

}  // namespace kobaru::tools

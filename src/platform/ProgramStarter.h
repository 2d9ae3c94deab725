#pragma once
// Starting an outside program (the user's editor) and forgetting it.
#include <string>
#include <vector>

#include "ports/ProgramStarter.h"

namespace kobaru {

// POSIX: directly, never through a shell, so no argument is ever read as
// shell text: in a session of its own, detached from our terminal, with its
// standard streams on /dev/null and none of our other descriptors. It is
// reaped once it ends.
//
// Windows: through the shell's "open" (ShellExecuteW, shown normally), the
// arguments joined by JoinArguments into the parameter text, so the
// program's C runtime splits them back unchanged.
class DetachedProgramStarter : public IProgramStarter {
public:
    bool StartDetached(const std::string& program, const std::vector<std::string>& args,
                       const std::string& workDir) override;
};

}  // namespace kobaru

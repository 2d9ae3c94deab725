#pragma once
// Starting an outside program (the user's editor, the file browser) and
// forgetting it.
#include <string>
#include <vector>

namespace kobaru {

class IProgramStarter {
public:
    virtual ~IProgramStarter() = default;
    // Starts `program` with `args` after it (argv[0] is the program text) in
    // workDir (our own current folder when empty). Never waits for it. False
    // when it could not be started; callers report nothing either way.
    virtual bool StartDetached(const std::string& program, const std::vector<std::string>& args,
                               const std::string& workDir) = 0;
};

}  // namespace kobaru

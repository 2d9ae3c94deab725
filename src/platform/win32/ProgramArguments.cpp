#include "platform/ProgramArguments.h"

#include "platform/win32/WideText.h"

// The shell's declarations need the base Windows ones first.
#include <shellapi.h>

namespace kobaru {

std::vector<std::string> ProgramArguments(int, char**) {
    std::vector<std::string> args;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide) return args;
    for (int i = 1; i < count; ++i) args.push_back(Utf8Of(wide[i]));
    ::LocalFree(wide);
    return args;
}

}  // namespace kobaru

#include "platform/ProgramStarter.h"

// The shell's declarations need the base Windows ones first.
#include <windows.h>

#include <shellapi.h>

#include "platform/CommandLineSplit.h"
#include "platform/win32/WideText.h"

namespace kobaru {

// The shell starts the program ("open") with the arguments joined into one
// parameter text that the program's C runtime splits back into exactly
// these arguments.
bool DetachedProgramStarter::StartDetached(const std::string& program,
                                           const std::vector<std::string>& args,
                                           const std::string& workDir) {
    if (program.empty()) return false;
    const std::wstring file = WideOf(program);
    const std::wstring parameters = WideOf(JoinArguments(args));
    const std::wstring folder = WideOf(workDir);
    const HINSTANCE result = ::ShellExecuteW(
        nullptr, L"open", file.c_str(), parameters.empty() ? nullptr : parameters.c_str(),
        folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL);
    // Values above 32 mean the start succeeded.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace kobaru

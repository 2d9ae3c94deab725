#include "platform/ProgramRun.h"

#include <algorithm>
#include <mutex>

#include "platform/CommandLineSplit.h"
#include "platform/win32/WideText.h"

namespace kobaru {

namespace {

// Our environment with the extra variables replacing or adding theirs, as
// the block CreateProcessW takes: sorted "NAME=value" texts, each ended by a
// NUL, the whole by one more.
std::wstring EnvironmentBlock(const std::vector<std::string>& extra) {
    std::vector<std::wstring> entries;
    if (wchar_t* ours = ::GetEnvironmentStringsW()) {
        for (const wchar_t* p = ours; *p; p += std::wcslen(p) + 1) entries.emplace_back(p);
        ::FreeEnvironmentStringsW(ours);
    }
    const auto nameOf = [](const std::wstring& entry) {
        // A name may start with "=" (the system's per-drive folders).
        const std::size_t eq = entry.find(L'=', 1);
        std::wstring name = entry.substr(0, eq);
        std::transform(name.begin(), name.end(), name.begin(), ::towupper);
        return name;
    };
    for (const std::string& assignment : extra) {
        const std::wstring entry = WideOf(assignment);
        const std::wstring name = nameOf(entry);
        std::erase_if(entries, [&](const std::wstring& e) { return nameOf(e) == name; });
        entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end(),
              [&](const std::wstring& a, const std::wstring& b) { return nameOf(a) < nameOf(b); });
    std::wstring block;
    for (const std::wstring& e : entries) block += e + L'\0';
    return block + L'\0';
}

// Starts with inheritable handles take turns, as the tool runner's do.
std::mutex g_runTurn;

}  // namespace

// The arguments after argv[0] are joined by the C runtime's quoting rules;
// the program gets argv[0] quoted in front, as a shell would start it.
ProgramRun RunProgram(const std::string& path, const std::vector<std::string>& argv,
                      const std::vector<std::string>& extraEnvironment) {
    ProgramRun run;
    std::wstring line = WideOf("\"" + (argv.empty() ? path : argv.front()) + "\"");
    if (argv.size() > 1)
        line +=
            L" " + WideOf(JoinArguments(std::vector<std::string>(argv.begin() + 1, argv.end())));
    std::wstring environment = EnvironmentBlock(extraEnvironment);

    UniqueHandle readEnd, process;
    {
        std::lock_guard<std::mutex> turn(g_runTurn);
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE read = nullptr, write = nullptr;
        if (!::CreatePipe(&read, &write, &inheritable, 0)) return run;
        readEnd.reset(read);
        const UniqueHandle writeEnd(write);
        ::SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
        const UniqueHandle nothing(::CreateFileW(L"NUL", GENERIC_READ,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                                 OPEN_EXISTING, 0, nullptr));
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nothing.get();
        startup.hStdOutput = writeEnd.get();
        startup.hStdError = writeEnd.get();
        PROCESS_INFORMATION info{};
        const std::wstring application = WideOf(path);
        if (!::CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, TRUE,
                              CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup,
                              &info))
            return run;
        ::CloseHandle(info.hThread);
        process.reset(info.hProcess);
        // Our copy of the write end goes when this block ends, so the read
        // ends when the program and whatever it started are done.
    }
    run.started = true;

    char chunk[8192];
    DWORD got = 0;
    while (::ReadFile(readEnd.get(), chunk, sizeof chunk, &got, nullptr) && got > 0)
        run.output.append(chunk, got);
    ::WaitForSingleObject(process.get(), INFINITE);
    DWORD code = 0;
    if (::GetExitCodeProcess(process.get(), &code)) run.exitStatus = static_cast<int>(code);
    return run;
}

}  // namespace kobaru

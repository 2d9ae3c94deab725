// Stand-in for SHC.exe, asmsh, lnk, cnvs and the editor.
//
// Its role comes from the name it was started under (argv[0], a trailing
// ".exe" ignored). Files live in the folder of argv[0] (the current folder when
// argv[0] names none):
//   <name>.script  what to do, one command a line (absent: "record", "output")
//   calls.log      where "record" appends a record of this start
//
// Script commands:
//   record           append argv, folder, pid, session, SHC_* variables, the
//                    state of stdin, SIGPIPE handling and open descriptors
//   output           write the file the real tool would write
//   program NAME     as "output", the linker's ".abs" holding the bytes of
//                    the file NAME in the stand-in's folder (a linked program)
//   out TEXT         TEXT and a line break on stdout (\n \t \0 \\ \xHH escapes)
//   err TEXT         the same on stderr
//   outraw TEXT      TEXT on stdout, no line break
//   flood N          N bytes of a known pattern on stdout; stops at an error
//   alternate N      N pairs of lines, "out I" on stdout, "err I" on stderr
//   closeout         close stdout and stderr
//   waitstdin        read stdin until it ends
//   holder           start a child that keeps stdout open until stdin ends,
//                    and record its pid
//   exit N           end now with code N
//   sleep MS         wait MS milliseconds
//   waitfile NAME    wait until a file NAME exists in the stand-in's folder
//   sleeper          start a child that sleeps a minute holding stdout, in
//                    our process group, and record its pid
//   ignoreterm       ignore SIGTERM from now on (children started later too)
//   later NAME TEXT  start a child that, once a file NAME exists in the
//                    stand-in's folder (at most 20 s), prints TEXT and a line
//                    break on stdout, in our process group; record its pid
//   leaver NAME      (POSIX) start a child that leaves our process group and
//                    holds stdout until a file NAME exists (at most 20 s);
//                    record its pid
//   note TEXT        append a record holding TEXT
//   outargs          the arguments after argv[0], joined by blanks, and a
//                    line break on stdout
//   depend           after "output": the dependency file our tools leave
//                    beside what they make ("<output>.d" naming the source)
//   when TEXT CMD    CMD only when the joined arguments contain TEXT
//   touch NAME       create the file NAME in the stand-in's folder
//   enter            mark this start as running (running.<pid> in the
//                    folder) and append to running.log how many are marked
//   barrier N        of N starts expected, wait (at most 20 s) until one
//                    that started later has come, unless this is the last;
//                    append "barrier 1" to running.log, "barrier 0" on time-out
//   leave            remove this start's mark
//   holdmark NAME    (Windows) create the named mutex NAME, owned, and keep
//                    it until the end
//   echo             each line read from stdin back on stdout, until stdin
//                    ends or an empty line comes
//   catchint TEXT    from now on an interrupt (SIGINT; Windows: Ctrl+Break or
//                    Ctrl+C) prints TEXT and a line break on stdout instead of
//                    ending the program, which goes on with what it was doing
//
// Built for Windows it records the command line as it came ("cmdline") and
// no session, signal or descriptor state; its children ("holder",
// "sleeper") are itself started again with the stand-in's child option, and
// "ignoreterm" does nothing (nothing asks a Windows program politely).
#ifdef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "StandinFormat.h"

namespace {

std::string g_folder;
std::string g_name;
std::vector<std::string> g_argv;

#ifdef _WIN32
constexpr const char* kFolderMarks = "/\\";
#else
constexpr const char* kFolderMarks = "/";
#endif

#ifdef _WIN32
std::string Utf8Of(const wchar_t* wide) {
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
    if (n > 1) ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), n, nullptr, nullptr);
    return text;
}

// Appends in one write that the system keeps whole, as O_APPEND does.
void AppendToFile(const std::string& path, const std::string& text) {
    const HANDLE file =
        ::CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
}

// Starts this program again as a child in `role`, inheriting our handles.
DWORD StartChild(const char* role) {
    wchar_t self[MAX_PATH];
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring line = L"\"" + std::wstring(self) + L"\" --standin-child ";
    for (const char* c = role; *c; ++c) line += static_cast<wchar_t>(*c);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(self, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                          &info))
        return 0;
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return info.dwProcessId;
}
#endif

void WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        if (c == 'x' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
            continue;
        }
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c == '0' ? '\0' : c;
    }
    return out;
}

#ifdef _WIN32
std::string StdinState() {
    const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    if (in == nullptr || in == INVALID_HANDLE_VALUE) return "closed";
    const DWORD type = ::GetFileType(in);
    if (type == FILE_TYPE_CHAR) return "chr";
    if (type != FILE_TYPE_PIPE) return "other";
    DWORD available = 0;
    if (!::PeekNamedPipe(in, nullptr, 0, nullptr, &available, nullptr)) return "pipe-ended";
    return available > 0 ? "pipe-data" : "pipe-open";
}
#else
std::string StdinState() {
    struct stat st;
    if (::fstat(0, &st) != 0) return "closed";
    if (S_ISCHR(st.st_mode)) return "chr";
    if (!S_ISFIFO(st.st_mode)) return "other";
    pollfd p{0, POLLIN, 0};
    ::poll(&p, 1, 0);
    if (p.revents & POLLIN) return "pipe-data";
    if (p.revents & POLLHUP) return "pipe-ended";
    return "pipe-open";
}

std::string SigpipeState() {
    struct sigaction sa;
    ::sigaction(SIGPIPE, nullptr, &sa);
    if (sa.sa_handler == SIG_DFL) return "default";
    if (sa.sa_handler == SIG_IGN) return "ignored";
    return "handled";
}

std::string OpenDescriptors() {
    std::string list;
    DIR* d = ::opendir("/proc/self/fd");
    if (!d) return "?";
    const int own = ::dirfd(d);
    while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.') continue;
        const int fd = std::atoi(e->d_name);
        if (fd <= 2 || fd == own) continue;
        list += (list.empty() ? "" : ",") + std::to_string(fd);
    }
    ::closedir(d);
    return list;
}
#endif

void Record() {
    std::vector<std::pair<std::string, std::string>> fields;
    fields.emplace_back("name", g_name);
    for (std::size_t i = 0; i < g_argv.size(); ++i) fields.emplace_back("argv", g_argv[i]);
#ifdef _WIN32
    fields.emplace_back("cmdline", Utf8Of(::GetCommandLineW()));
    wchar_t cwd[MAX_PATH + 1];
    fields.emplace_back("cwd", ::GetCurrentDirectoryW(MAX_PATH + 1, cwd) ? Utf8Of(cwd) : "?");
    fields.emplace_back("pid", std::to_string(::GetCurrentProcessId()));
    for (const char* var : {"SHC_LIB", "SHC_INC", "SHC_TMP"})
        if (const char* v = std::getenv(var)) fields.emplace_back(var, v);
    fields.emplace_back("stdin", StdinState());
    AppendToFile(g_folder + "/calls.log", kobaru::standin::FormatRecord(fields));
#else
    char cwd[4096];
    fields.emplace_back("cwd", ::getcwd(cwd, sizeof cwd) ? cwd : "?");
    fields.emplace_back("pid", std::to_string(::getpid()));
    fields.emplace_back("sid", std::to_string(::getsid(0)));
    for (const char* var : {"SHC_LIB", "SHC_INC", "SHC_TMP"})
        if (const char* v = std::getenv(var)) fields.emplace_back(var, v);
    fields.emplace_back("stdin", StdinState());
    fields.emplace_back("sigpipe", SigpipeState());
    fields.emplace_back("fds", OpenDescriptors());
    const std::string text = kobaru::standin::FormatRecord(fields);
    // One write on an O_APPEND file (or a FIFO) keeps records whole.
    const int fd = ::open((g_folder + "/calls.log").c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) return;
    WriteAll(fd, text);
    ::close(fd);
#endif
}

// Text after the last "/" and its extension swapped, as the tool would.
std::string WithExtension(const std::string& path, const std::string& ext) {
    const std::size_t slash = path.find_last_of(kFolderMarks);
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
    return path.substr(0, dot) + ext;
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string InFolder(const std::string& name);

// `program` names a file of the stand-in's folder whose bytes the linker's
// ".abs" gets; "" for the usual line.
void Output(const std::string& program = "") {
    if (g_name == "SHC") {
        // One argument holds all options and, last, the source.
        if (g_argv.size() < 2) return;
        std::istringstream words(g_argv[1]);
        std::string word, source;
        bool asmcode = false;
        while (words >> word) {
            if (word == "-code=asmcode") asmcode = true;
            source = word;
        }
        if (!source.empty())
            WriteFile(WithExtension(source, asmcode ? ".src" : ".obj"), "made by SHC\n");
    } else if (g_name == "asmsh") {
        if (g_argv.size() >= 2) WriteFile(WithExtension(g_argv[1], ".obj"), "made by asmsh\n");
    } else if (g_name == "lnk") {
        for (const std::string& a : g_argv) {
            if (a.rfind("-output=", 0) == 0) {
                std::ifstream in(InFolder(program), std::ios::binary);
                const std::string bytes = program.empty()
                                              ? std::string("made by lnk\n")
                                              : std::string(std::istreambuf_iterator<char>(in),
                                                            std::istreambuf_iterator<char>());
                WriteFile(a.substr(8) + ".abs", bytes);
            }
            if (a.rfind("-print=", 0) == 0) WriteFile(a.substr(7) + ".map", "made by lnk\n");
        }
    } else if (g_name == "cnvs") {
        if (g_argv.size() >= 2) WriteFile(g_argv[1] + ".mot", "made by cnvs\n");
    }
}

std::string JoinedArguments() {
    std::string text;
    for (std::size_t i = 1; i < g_argv.size(); ++i) text += (i > 1 ? " " : "") + g_argv[i];
    return text;
}

// The file the real tool would make and the source it makes it from.
std::pair<std::string, std::string> OutputAndSource() {
    if (g_argv.size() < 2) return {};
    if (g_name == "SHC") {
        std::istringstream words(g_argv[1]);
        std::string word, source;
        bool asmcode = false;
        while (words >> word) {
            if (word == "-code=asmcode") asmcode = true;
            source = word;
        }
        return {WithExtension(source, asmcode ? ".src" : ".obj"), source};
    }
    if (g_name == "asmsh") return {WithExtension(g_argv[1], ".obj"), g_argv[1]};
    return {};
}

void Depend() {
    const auto [output, source] = OutputAndSource();
    if (!output.empty()) WriteFile(output + ".d", output + ": " + source + "\n");
}

std::string InFolder(const std::string& name) { return g_folder + "/" + name; }

void SleepMs(long ms);

void WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) SleepMs(10);
}

// Files named "<prefix><pid>" in the folder.
int MarkCount(const char* prefix) {
    int count = 0;
    const std::size_t length = std::strlen(prefix);
    if (DIR* d = ::opendir(g_folder.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::strncmp(e->d_name, prefix, length) == 0 && std::isdigit(e->d_name[length]))
                ++count;
        ::closedir(d);
    }
    return count;
}

void AppendRunningLog(const std::string& what, int count) {
#ifdef _WIN32
    AppendToFile(InFolder("running.log"), what + " " + std::to_string(count) + "\n");
    return;
#endif
    const int fd = ::open(InFolder("running.log").c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) return;
    WriteAll(fd, what + " " + std::to_string(count) + "\n");
    ::close(fd);
}

void Flood(std::size_t count) {
    std::string block;
    for (std::size_t done = 0; done < count;) {
        block.clear();
        for (std::size_t i = 0; i < 4096 && done + i < count; ++i)
            block += kobaru::standin::FloodByte(done + i);
        const ssize_t n = ::write(1, block.data(), block.size());
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

void WaitStdin() {
    char c[256];
    while (::read(0, c, sizeof c) > 0) {
    }
}

void AppendRecord(const std::vector<std::pair<std::string, std::string>>& fields) {
    const std::string text = kobaru::standin::FormatRecord(fields);
#ifdef _WIN32
    AppendToFile(g_folder + "/calls.log", text);
    return;
#endif
    const int fd = ::open((g_folder + "/calls.log").c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) return;
    WriteAll(fd, text);
    ::close(fd);
}

void SleepMs(long ms) {
#ifdef _WIN32
    ::Sleep(static_cast<DWORD>(ms));
#else
    timespec t{ms / 1000, (ms % 1000) * 1000000};
    while (::nanosleep(&t, &t) != 0) {
    }
#endif
}

void WaitFile(const std::string& name) {
    struct stat st;
    while (::stat((g_folder + "/" + name).c_str(), &st) != 0) SleepMs(5);
}

bool FileThere(const std::string& name) {
    struct stat st;
    return ::stat(InFolder(name).c_str(), &st) == 0;
}

// What the child of "later" does.
void PrintLater(const std::string& name, const std::string& text) {
    WaitFor([&] { return FileThere(name); });
    WriteAll(1, Unescape(text) + "\n");
}

#ifdef _WIN32
void Sleeper() {
    AppendRecord({{"name", "sleeper"}, {"pid", std::to_string(StartChild("sleeper"))}});
}

void Later(const std::string& arg) {
    const std::string role = "later " + arg;
    AppendRecord({{"name", "later-child"}, {"pid", std::to_string(StartChild(role.c_str()))}});
}

void Holder() {
    AppendRecord({{"name", "holder-child"}, {"pid", std::to_string(StartChild("holder"))}});
}
#else
void Sleeper() {
    const pid_t child = ::fork();
    if (child == 0) {
        SleepMs(60000);
        _exit(0);
    }
    AppendRecord({{"name", "sleeper"}, {"pid", std::to_string(child)}});
}

void Holder() {
    const pid_t child = ::fork();
    if (child == 0) {
        WaitStdin();
        _exit(0);
    }
    // Recorded so a test can wait for the child it inherits.
    AppendRecord({{"name", "holder-child"}, {"pid", std::to_string(child)}});
}

void Later(const std::string& arg) {
    const std::size_t split = arg.find(' ');
    const std::string name = arg.substr(0, split);
    const std::string text = split == std::string::npos ? "" : arg.substr(split + 1);
    const pid_t child = ::fork();
    if (child == 0) {
        PrintLater(name, text);
        _exit(0);
    }
    AppendRecord({{"name", "later-child"}, {"pid", std::to_string(child)}});
}

void Leaver(const std::string& name) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        WaitFor([&] { return FileThere(name); });
        _exit(0);
    }
    AppendRecord({{"name", "leaver-child"}, {"pid", std::to_string(child)}});
}
#endif

void Echo() {
    std::string pending;
    char chunk[4096];
    for (;;) {
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            if (end == 0) return;
            WriteAll(1, pending.substr(0, end + 1));
            pending.erase(0, end + 1);
        }
        const ssize_t n = ::read(0, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        pending.append(chunk, static_cast<std::size_t>(n));
    }
}

// The line an interrupt prints, ready before it comes: the handler may only
// make system calls.
char g_interruptLine[256];
std::size_t g_interruptLength = 0;

#ifdef _WIN32
BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), g_interruptLine,
                static_cast<DWORD>(g_interruptLength), &written, nullptr);
    return TRUE;
}
#else
void OnInterrupt(int) {
    [[maybe_unused]] const ssize_t n = ::write(1, g_interruptLine, g_interruptLength);
}
#endif

void CatchInterrupt(const std::string& text) {
    const std::string line = Unescape(text) + "\n";
    g_interruptLength = std::min(line.size(), sizeof g_interruptLine);
    std::memcpy(g_interruptLine, line.data(), g_interruptLength);
#ifdef _WIN32
    // Ctrl+C too, which a program of a new process group starts ignoring.
    ::SetConsoleCtrlHandler(nullptr, FALSE);
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
#else
    // Restarted, so a read or a sleep goes on after the line.
    struct sigaction caught {};
    caught.sa_handler = OnInterrupt;
    caught.sa_flags = SA_RESTART;
    sigemptyset(&caught.sa_mask);
    ::sigaction(SIGINT, &caught, nullptr);
#endif
}

bool Run(const std::string& line) {
    const std::size_t space = line.find(' ');
    const std::string cmd = line.substr(0, space);
    const std::string arg = space == std::string::npos ? "" : line.substr(space + 1);
    const std::string mark = InFolder("running." + std::to_string(::getpid()));
    if (cmd == "when") {
        const std::size_t split = arg.find(' ');
        if (split != std::string::npos &&
            JoinedArguments().find(arg.substr(0, split)) != std::string::npos)
            return Run(arg.substr(split + 1));
    } else if (cmd == "outargs")
        WriteAll(1, JoinedArguments() + "\n");
    else if (cmd == "depend")
        Depend();
    else if (cmd == "touch")
        WriteFile(InFolder(arg), "");
    else if (cmd == "enter") {
        WriteFile(mark, "");
        AppendRunningLog("enter", MarkCount("running."));
    } else if (cmd == "barrier") {
        // This start's number in the order of arrival: the first free one.
        int index = 1;
        for (;; ++index) {
            const int fd = ::open(InFolder("entered." + std::to_string(index)).c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd >= 0) {
                ::close(fd);
                break;
            }
            if (errno != EEXIST) break;
        }
        const int expected = std::atoi(arg.c_str());
        const std::string later = InFolder("entered." + std::to_string(index + 1));
        const auto met = [&] { return index >= expected || ::access(later.c_str(), F_OK) == 0; };
        WaitFor(met);
        AppendRunningLog("barrier", met() ? 1 : 0);
    } else if (cmd == "leave")
        ::unlink(mark.c_str());
    else if (cmd == "record")
        Record();
    else if (cmd == "output")
        Output();
    else if (cmd == "program")
        Output(arg);
    else if (cmd == "out")
        WriteAll(1, Unescape(arg) + "\n");
    else if (cmd == "err")
        WriteAll(2, Unescape(arg) + "\n");
    else if (cmd == "outraw")
        WriteAll(1, Unescape(arg));
    else if (cmd == "flood")
        Flood(std::stoul(arg));
    else if (cmd == "alternate") {
        for (int i = 0, n = std::stoi(arg); i < n; ++i) {
            WriteAll(1, "out " + std::to_string(i) + "\n");
            WriteAll(2, "err " + std::to_string(i) + "\n");
        }
    } else if (cmd == "closeout") {
        ::close(1);
        ::close(2);
    } else if (cmd == "waitstdin")
        WaitStdin();
    else if (cmd == "holder")
        Holder();
    else if (cmd == "exit")
        std::exit(std::atoi(arg.c_str()));
    else if (cmd == "sleep")
        SleepMs(std::atol(arg.c_str()));
    else if (cmd == "waitfile")
        WaitFile(arg);
    else if (cmd == "sleeper")
        Sleeper();
    else if (cmd == "later")
        Later(arg);
#ifndef _WIN32
    else if (cmd == "leaver")
        Leaver(arg);
#endif
    else if (cmd == "ignoreterm") {
#ifndef _WIN32
        ::signal(SIGTERM, SIG_IGN);
#endif
    }
#ifdef _WIN32
    else if (cmd == "holdmark")
        ::CreateMutexA(nullptr, TRUE, arg.c_str());
#endif
    else if (cmd == "note")
        AppendRecord({{"name", "note"}, {"text", arg}});
    else if (cmd == "echo")
        Echo();
    else if (cmd == "catchint")
        CatchInterrupt(arg);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Bytes as written, no CR before each LF.
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
    _setmode(0, _O_BINARY);
    if (argc >= 3 && std::strcmp(argv[1], "--standin-child") == 0) {
        if (std::strcmp(argv[2], "holder") == 0) WaitStdin();
        if (std::strcmp(argv[2], "sleeper") == 0) SleepMs(60000);
        if (std::strcmp(argv[2], "later") == 0 && argc >= 4) {
            // The folder is the program's own, as for the parent.
            wchar_t module[MAX_PATH];
            ::GetModuleFileNameW(nullptr, module, MAX_PATH);
            const std::string file = Utf8Of(module);
            g_folder = file.substr(0, file.find_last_of(kFolderMarks));
            std::string text;
            for (int i = 4; i < argc; ++i) text += (i > 4 ? " " : "") + std::string(argv[i]);
            PrintLater(argv[3], text);
        }
        return 0;
    }
#endif
    g_argv.assign(argv, argv + argc);
    const std::string self = argc > 0 ? argv[0] : "";
    const std::size_t slash = self.find_last_of(kFolderMarks);
    g_folder = slash == std::string::npos ? "." : self.substr(0, slash == 0 ? 1 : slash);
    g_name = slash == std::string::npos ? self : self.substr(slash + 1);
    if (g_name.size() > 4 && g_name.compare(g_name.size() - 4, 4, ".exe") == 0)
        g_name.resize(g_name.size() - 4);
#ifdef _WIN32
    // The C runtime cuts an unquoted program path at its first blank, so
    // argv[0] may name a shorter path; the program's own file tells.
    if (slash != std::string::npos) {
        wchar_t module[MAX_PATH];
        ::GetModuleFileNameW(nullptr, module, MAX_PATH);
        const std::string file = Utf8Of(module);
        const std::size_t mark = file.find_last_of(kFolderMarks);
        g_folder = file.substr(0, mark);
        g_name = file.substr(mark + 1);
        if (g_name.size() > 4 && g_name.compare(g_name.size() - 4, 4, ".exe") == 0)
            g_name.resize(g_name.size() - 4);
    }
#endif

    // Read whole and closed before anything runs, so the script's descriptor
    // does not show among the open ones.
    std::vector<std::string> lines;
    {
        std::ifstream script(g_folder + "/" + g_name + ".script");
        if (!script) {
            Record();
            Output();
            return 0;
        }
        for (std::string line; std::getline(script, line);)
            if (!line.empty()) lines.push_back(line);
    }
    for (const std::string& line : lines) Run(line);
    return 0;
}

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
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "StandinFormat.h"

namespace {

std::string g_folder;
std::string g_name;
std::vector<std::string> g_argv;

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

void Record() {
    std::vector<std::pair<std::string, std::string>> fields;
    fields.emplace_back("name", g_name);
    for (std::size_t i = 0; i < g_argv.size(); ++i) fields.emplace_back("argv", g_argv[i]);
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
}

// Text after the last "/" and its extension swapped, as the tool would.
std::string WithExtension(const std::string& path, const std::string& ext) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
    return path.substr(0, dot) + ext;
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

void Output() {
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
            if (a.rfind("-output=", 0) == 0) WriteFile(a.substr(8) + ".abs", "made by lnk\n");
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

void WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) ::usleep(10000);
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
    const int fd = ::open((g_folder + "/calls.log").c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) return;
    WriteAll(fd, text);
    ::close(fd);
}

void SleepMs(long ms) {
    timespec t{ms / 1000, (ms % 1000) * 1000000};
    while (::nanosleep(&t, &t) != 0) {
    }
}

void WaitFile(const std::string& name) {
    struct stat st;
    while (::stat((g_folder + "/" + name).c_str(), &st) != 0) SleepMs(5);
}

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
    else if (cmd == "ignoreterm")
        ::signal(SIGTERM, SIG_IGN);
    else if (cmd == "note")
        AppendRecord({{"name", "note"}, {"text", arg}});
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    g_argv.assign(argv, argv + argc);
    const std::string self = argc > 0 ? argv[0] : "";
    const std::size_t slash = self.find_last_of('/');
    g_folder = slash == std::string::npos ? "." : self.substr(0, slash == 0 ? 1 : slash);
    g_name = slash == std::string::npos ? self : self.substr(slash + 1);
    if (g_name.size() > 4 && g_name.compare(g_name.size() - 4, 4, ".exe") == 0)
        g_name.resize(g_name.size() - 4);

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

/*
 * Finds the C compiler and tells which options it takes for a CPU type and byte order. The kind
 * settled during the search steers the later answers: SuperHElf takes its option from the CPU
 * table, while Sh4Linux is limited to SH-4. An empty optional means that there is no compiler, no
 * code for that CPU type or no matching libgcc, and the caller has to handle it.
 */
#include "common/CCompiler.h"

#include <cstdlib>
#include <filesystem>

#include "common/ChildProcess.h"
#include "common/GnuPrograms.h"
#include "platform/ToolCache.h"

namespace kobaru::tools {

namespace {

std::string EnvValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

const char* EndianOption(ByteOrder order) { return order == ByteOrder::Big ? "-mb" : "-ml"; }

}  // namespace

// "/opt/sh/bin/sh-elf-gcc" gives "PATH=/opt/sh/bin:" followed by the present PATH. A path without
// a slash names no folder, so no variable is set.
std::vector<std::string> CompilerRunEnvironment(const std::string& compilerPath) {
    const std::size_t slash = compilerPath.find_last_of('/');
    if (slash == std::string::npos) return {};
    // For a program directly under the root, substr(0, 0) would give an empty folder, hence "/".
    const std::string folder = slash == 0 ? "/" : compilerPath.substr(0, slash);
    const std::string path = EnvValue("PATH");
    // The ":" is left out when PATH is empty, because an empty entry in PATH stands for the
    // current folder.
    return {"PATH=" + folder + (path.empty() ? "" : ":" + path)};
}

CompilerKind CompilerKindOfMachine(std::string_view machine) {
    // A program's answer ends in a newline, which would hide the tail: "sh-elf\n" has to become
    // "sh-elf" before it is compared with "-elf". "sh4-linux-gnu" and an empty answer both give
    // Sh4Linux.
    while (!machine.empty() &&
           (machine.back() == '\n' || machine.back() == '\r' || machine.back() == ' '))
        machine.remove_suffix(1);
    return EndsWith(machine, "-elf") ? CompilerKind::SuperHElf : CompilerKind::Sh4Linux;
}

std::string CompilerCacheFolder() { return ToolCacheFolder(); }

std::string CachedCompilerPath() {
    const std::string folder = CompilerCacheFolder();
    if (folder.empty()) return "";
    // The build script writes the marker last, after checking the compiler.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(folder + "/sh-elf-gcc/.kobaru-complete", ec)) return "";
    const std::string gcc = folder + "/sh-elf-gcc/bin/sh-elf-gcc";
    // The marker alone is not enough: if the program cannot be found, the result is "" and
    // FindCCompiler goes on to its next choice.
    return FindProgram(gcc).value_or("");
}

std::optional<CCompiler> FindCCompiler() {
    // A variable that is set decides alone: when its program is not found the search ends, with no
    // fallback to the cache or PATH. An empty value counts as unset.
    if (std::string named = EnvValue(kGnuCompiler.variable); !named.empty()) {
        const std::optional<std::string> path = FindProgram(named);
        if (!path) return std::nullopt;
        const ChildResult answer = RunChild(*path, {"-dumpmachine"}, CompilerRunEnvironment(*path));
        // A compiler that cannot say its target is taken for the narrower kind.
        return CCompiler{*path, answer.Succeeded() ? CompilerKindOfMachine(answer.output)
                                                   : CompilerKind::Sh4Linux};
    }
    if (std::string cached = CachedCompilerPath(); !cached.empty())
        return CCompiler{cached, CompilerKind::SuperHElf};
    if (auto debian = FindProgram(kGnuCompiler.defaultName))
        return CCompiler{*debian, CompilerKind::Sh4Linux};
    return std::nullopt;
}

std::optional<std::vector<std::string>> CompilerTargetOptions(CompilerKind kind,
                                                              std::string_view cpu,
                                                              ByteOrder order) {
    const CpuType* type = FindCpuType(cpu);
    // A CPU type can be in the table and still have no compiler option; it is refused like an
    // unknown one.
    if (!type || !type->compilerOption) return std::nullopt;
    if (kind == CompilerKind::SuperHElf)
        return std::vector<std::string>{type->compilerOption, EndianOption(order)};
    if (std::string_view(type->name) != "sh4") return std::nullopt;
    return std::vector<std::string>{"-m4", EndianOption(order), "-fleading-underscore"};
}

std::string UnsupportedCpuMessage(CompilerKind kind, std::string_view cpu) {
    const std::string refused = "CPU type \"" + std::string(cpu) + "\" is not supported";
    if (kind == CompilerKind::SuperHElf) return refused + " (-cpu=" + CompilerCpuList() + ")";
    std::string message = refused + ": this compiler generates SH-4 code only (-cpu=sh4)";
    const CpuType* type = FindCpuType(cpu);
    // The hint about the other compiler appears only when that one has an option for this CPU
    // type, so an unknown name gets the plain refusal.
    if (type && type->compilerOption)
        message +=
            "; the compiler that scripts/build-sh-gcc.sh builds serves -cpu=" + CompilerCpuList();
    return message;
}

std::optional<LibgccQuery> LibgccQueryFor(CompilerKind kind, const CpuType& program,
                                          ByteOrder order) {
    // The choice goes by the CPU type of the library, not of the program, so the options and the
    // "sh4" test below may concern another type than the one passed in.
    const CpuType* library = LibraryCpuFor(program);
    if (!library) return std::nullopt;
    if (kind == CompilerKind::SuperHElf)
        return LibgccQuery{
            {library->compilerOption, EndianOption(order), "-print-libgcc-file-name"}, false};
    // Debian's compiler brings one libgcc: SH-4, little-endian, names without "_".
    if (std::string_view(library->name) != "sh4" || order != ByteOrder::Little) return std::nullopt;
    return LibgccQuery{{"-m4", "-ml", "-print-libgcc-file-name"}, true};
}

}  // namespace kobaru::tools

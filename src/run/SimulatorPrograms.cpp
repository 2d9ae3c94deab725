/*
 * Turns a program's variable and file name into the path of an executable, or "" when none is
 * found. A set variable settles the search alone; otherwise the compiler's folder comes before the
 * tool cache, and a candidate in either counts once Executable confirms it.
 */
#include "run/SimulatorPrograms.h"

#include "platform/FileSystem.h"
#include "platform/ProcessEnvironment.h"
#include "platform/ProgramSearch.h"
#include "platform/ToolCache.h"
#include "text/PathRules.h"

namespace kobaru {

namespace {

std::string VariableValue(const char* name) { return ProcessVariable(name).value_or(""); }

bool HasFolderMark(const std::string& text) {
    return text.find('/') != std::string::npos || text.find('\\') != std::string::npos;
}

std::string Executable(const std::string& path) {
    const std::string file = ProgramFile(path);
    return IsExecutableFile(file) ? file : "";
}

}  // namespace

std::string FindSimulatorProgram(const SimulatorProgram& program, const std::string& compilerPath) {
    // A variable that names nothing runnable gives "" here and does not fall through to the other
    // places. "bin/run" is made an absolute path, while "run" is searched on PATH.
    if (std::string named = VariableValue(program.variable); !named.empty())
        return HasFolderMark(named) ? Executable(AbsolutePath(named)) : FindProgramOnPath(named);
    if (!compilerPath.empty()) {
        std::string beside =
            Executable(JoinWithSeparatorIfNeeded(FolderPart(compilerPath), program.name));
        if (!beside.empty()) return beside;
    }
    const std::string cache = CompleteCachedPart("sh-elf-sim");
    return cache.empty() ? "" : Executable(cache + "/bin/" + program.name);
}

std::string MissingSimulatorLine(const SimulatorProgram& program) {
    return "** " + std::string(program.name) +
           " がありません。シミュレータは bash scripts/build-sh-sim.sh で作れます";
}

}  // namespace kobaru

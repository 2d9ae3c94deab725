/*
 * Asks the C compiler where its libgcc for the program's target is and, where symbol names differ,
 * has objcopy make an adapted copy. The constructor does all the work in steps, each needing the
 * one before. The first step that fails returns silently with path_ still empty.
 */
#include "common/RuntimeLibrary.h"

#include <filesystem>

#include "common/CCompiler.h"
#include "common/ChildProcess.h"
#include "common/GnuPrograms.h"

namespace kobaru::tools {

namespace {

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

RuntimeLibrary::RuntimeLibrary(const ProgramTarget& program, const std::string& tmpFolder) {
    if (!program.cpu) return;
    const std::optional<CCompiler> compiler = FindCCompiler();
    if (!compiler) return;
    const std::optional<LibgccQuery> query =
        LibgccQueryFor(compiler->kind, *program.cpu, program.order);
    if (!query) return;
    const ChildResult answer =
        RunChild(compiler->path, query->args, CompilerRunEnvironment(compiler->path));
    const std::string library = answer.Succeeded() ? FirstLine(answer.output) : "";
    // Also catches a failed run, whose answer was replaced by "".
    if (!IsRegularFile(library)) return;
    if (!query->prefixNames) {
        path_ = library;
        return;
    }
    const std::optional<std::string> objcopy = FindProgram(GnuProgramName(kGnuObjcopy));
    if (!objcopy) return;
    copy_ = std::make_unique<TempFile>(tmpFolder, ".a");
    if (copy_->path().empty()) return;
    // path_ is set only after objcopy succeeds, so a partial copy is never offered for linking.
    // The prefix turns __udivsi3 into ___udivsi3.
    if (RunChild(*objcopy, {"--prefix-symbols=_", library, copy_->path()}).Succeeded())
        path_ = copy_->path();
}

RuntimeLibrary::~RuntimeLibrary() = default;

}  // namespace kobaru::tools

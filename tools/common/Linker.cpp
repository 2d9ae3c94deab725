/*
 * Turns lnk's command line into one run of the GNU linker. The argument text is parsed, PlanLink
 * merges the options with the subcommand file into a LinkJob and checks that the inputs exist, and
 * LinkerArguments lays the job out for the linker. RunLinkerTool drives these steps and adds what
 * the objects' ELF headers decide: the byte order and CPU type, and with them the libgcc and C
 * library. Errors gather in one ToolSession, whose Finish supplies the return value on success and
 * failure alike.
 */
#include "common/Linker.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include "common/ArgumentProblems.h"
#include "common/CLibrary.h"
#include "common/Compiler.h"
#include "common/ElfHeader.h"
#include "common/PendingOutput.h"
#include "common/ProgramTarget.h"
#include "common/RuntimeLibrary.h"
#include "common/TempFile.h"
#include "make/SubcommandFile.h"
#include "platform/FileSystem.h"
#include "text/FilePath.h"
#include "text/PathRules.h"

namespace kobaru::tools {

namespace {

const char* const kToolName = "lnk";

// A folder, or a path that cannot be queried, counts as no file; the error_code overload keeps a
// failed query from throwing.
bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The GNU linker's map names the program it wrote ("OUTPUT(FILE elf32-sh)");
// written under a temporary name, the map is made to name the final one.
bool NameProgramInMap(const std::string& map, const std::string& writtenAs,
                      const std::string& program) {
    std::optional<std::string> text = ReadFileContents(map);
    if (!text) return false;
    // The closing blank makes the whole name match, not just the start of a longer one.
    const std::string from = "OUTPUT(" + writtenAs + " ";
    for (std::size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + 1))
        text->replace(at, from.size(), "OUTPUT(" + program + " ");
    std::ofstream out(FilePathOf(map), std::ios::binary | std::ios::trunc);
    out << *text;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

ToolArguments ReadLinkerArguments(std::string_view text) {
    static const ToolSyntax syntax{PositionalForm::Words,
                                   {{"library", OptionForm::Kind::Path, true},
                                    {"subcommand", OptionForm::Kind::Path},
                                    {"output", OptionForm::Kind::Path},
                                    {"print", OptionForm::Kind::Path}}};
    return ParseToolArguments(text, syntax);
}

// Most problems only clear `ok`, so one run can report several before the link is refused at the
// end. Arguments that fail the first check stop it at once. Command-line objects and libraries
// come before those of the subcommand file, and that order reaches the linker.
std::optional<LinkJob> PlanLink(const ToolArguments& args, ToolSession& session) {
    if (!ReportArgumentProblems(args, session)) return std::nullopt;
    bool ok = true;
    LinkJob job;
    for (const std::string& name : args.positionals) job.objects.push_back(LinkerObjectFile(name));

    const ToolOption* subcommand = nullptr;
    const ToolOption* output = nullptr;
    const ToolOption* print = nullptr;
    for (const ToolOption& option : args.options) {
        if (option.name == "library") {
            if (!option.value.empty()) job.libraries.push_back(option.value);
        } else if (option.name == "subcommand") {
            subcommand = &option;
        } else if (option.name == "output") {
            output = &option;
        } else if (option.name == "print") {
            print = &option;
        }
    }
    if (!output || output->value.empty()) {
        session.Error("no output file given (-output=)");
        ok = false;
    } else {
        // The ending is added, not swapped: -output=out/main gives out/main.abs, and main.bin
        // would give main.bin.abs.
        job.output = output->value + ".abs";
    }
    // A bare -print takes the program's name, so out/main.abs gives out/main.map.
    if (print)
        job.map = (print->value.empty() ? RemoveExtension(job.output) : print->value) + ".map";

    if (subcommand) {
        const std::string& path = subcommand->value;
        const auto entries = ReadSubcommandFile(path);
        if (!entries) {
            session.Error("cannot open subcommand file \"" + path + "\"");
            ok = false;
        } else {
            for (const Subcommand& entry : *entries) {
                if (entry.keyword == "start") {
                    std::string error;
                    if (auto group = ParseStartValue(entry.value, error)) {
                        job.layout.push_back(*group);
                    } else {
                        session.ErrorAt(path, entry.line, error);
                        ok = false;
                    }
                } else if (entry.keyword == "entry") {
                    if (entry.value.empty()) {
                        session.ErrorAt(path, entry.line, "entry needs a symbol");
                        ok = false;
                    }
                    job.entry = entry.value;
                } else if (entry.keyword == "input") {
                    for (const std::string& name : SplitList(entry.value))
                        job.objects.push_back(LinkerObjectFile(name));
                } else if (entry.keyword == "library") {
                    for (const std::string& name : SplitList(entry.value))
                        job.libraries.push_back(name);
                } else {
                    session.WarningAt(
                        path, entry.line,
                        "subcommand \"" + entry.keyword + "\" is not supported and was ignored");
                }
            }
        }
    }
    // One valid start line replaces the default layout as a whole; the two are not merged.
    if (job.layout.empty()) job.layout = DefaultSectionLayout();

    // Checked only now because input lines may supply the objects when the command line has none.
    if (job.objects.empty()) {
        session.Error("no object file given");
        ok = false;
    }
    // Every missing input is named, not only the first one the linker meets.
    for (const std::string& object : job.objects) {
        if (!IsRegularFile(object)) {
            session.Error("cannot open object file \"" + object + "\"");
            ok = false;
        }
    }
    for (const std::string& library : job.libraries) {
        if (!IsRegularFile(library)) {
            session.Error("cannot open library file \"" + library + "\"");
            ok = false;
        }
    }
    if (!ok) return std::nullopt;
    return job;
}

// Objects must precede the libraries, since the GNU linker takes from an archive only members that
// define symbols still undefined when it gets there.
std::vector<std::string> LinkerArguments(const LinkJob& job, bool bigEndian,
                                         const std::string& script, const std::string& libgcc,
                                         const std::vector<std::string>& cLibrary) {
    // Firmware runs without memory protection, so the linker's warnings about
    // executable stacks and writable code segments would only be noise.
    std::vector<std::string> args{bigEndian ? "-EB" : "-EL", "-T", script,    "-z", "noexecstack",
                                  "--no-warn-rwx-segments",  "-o", job.output};
    if (!job.map.empty()) args.push_back("-Map=" + job.map);
    if (!job.entry.empty()) args.insert(args.end(), {"-e", job.entry});
    args.insert(args.end(), job.objects.begin(), job.objects.end());
    std::vector<std::string> libraries = job.libraries;
    // The C library, then libgcc, come after the project's libraries: the
    // project's own definitions win, and every library's code may need the
    // helpers as much as the objects do.
    libraries.insert(libraries.end(), cLibrary.begin(), cLibrary.end());
    if (!libgcc.empty()) libraries.push_back(libgcc);
    // A single archive needs no group, as the linker already searches it until nothing new turns
    // up. One project library plus libgcc makes two, so they are grouped.
    if (libraries.size() > 1) {
        // Libraries may refer to each other in any order.
        args.push_back("--start-group");
        args.insert(args.end(), libraries.begin(), libraries.end());
        args.push_back("--end-group");
    } else {
        args.insert(args.end(), libraries.begin(), libraries.end());
    }
    return args;
}

int RunLinkerTool(const std::string& argumentText, std::ostream& out) {
    ToolSession session(kToolName, out);
    const ToolArguments args = ReadLinkerArguments(argumentText);
    // A failed link leaves no executable behind, not even an older one; a
    // line that cannot be read names none for certain.
    const ToolOption* outputOption = args.Find("output");
    // Worked out from the raw arguments, because a failed PlanLink returns no job to take the name
    // from.
    const std::string output =
        outputOption && !outputOption->value.empty() && args.unreadable.empty()
            ? outputOption->value + ".abs"
            : "";
    // Each early return below goes through here, so an older program is removed whenever its name
    // is known.
    auto fail = [&] {
        if (!output.empty()) RemoveFile(output);
        return session.Finish();
    };

    std::optional<LinkJob> job = PlanLink(args, session);
    if (!job) return fail();
    std::vector<ObjectTarget> objects;
    for (const std::string& object : job->objects)
        objects.push_back({object, ReadElfTarget(object)});
    std::string mixError;
    // Settled from the ELF headers before anything is written. Objects for which no ELF target was
    // read take no part in the choice.
    const std::optional<ProgramTarget> program = ProgramTargetOf(objects, mixError);
    if (!program) {
        session.Error(mixError);
        return fail();
    }
    const std::string linker = session.Locate(kGnuLinker);
    if (linker.empty()) return fail();

    const std::string tmpFolder = TemporaryFolder(ToolEnvironment::FromProcess().shcTmp);
    TempFile script(tmpFolder, ".x");
    bool written = false;
    // An empty path means the file could not be made. The block closes the script before the
    // linker opens it, and the flush makes a full disk show up here.
    if (!script.path().empty()) {
        std::ofstream file(FilePathOf(script.path()), std::ios::binary | std::ios::trunc);
        file << LinkerScriptText(job->layout);
        written = static_cast<bool>(file.flush());
    }
    if (!written) {
        session.Error("cannot create a temporary file in \"" + tmpFolder + "\"");
        return fail();
    }
    const RuntimeLibrary libgcc(*program, tmpFolder);
    const std::optional<CCompiler> compiler = FindCCompiler();
    // With no compiler, or no CPU type known from the objects, the link goes on without a C
    // library instead of being refused.
    const std::vector<std::string> cLibrary =
        compiler && program->cpu ? CLibraryArchives(compiler->kind, *program->cpu, program->order)
                                 : std::vector<std::string>{};
    const bool bigEndian = program->order == ByteOrder::Big;

    // The linker writes both files under temporary names, which the map
    // names the program by; it is told the final one before it is put in
    // place, the program last.
    PendingOutput executable(job->output);
    std::optional<PendingOutput> map;
    if (!job->map.empty()) map.emplace(job->map);
    // The copy carries the temporary names to the linker, while `job` keeps the final ones for the
    // map's text.
    LinkJob pending = *job;
    pending.output = executable.path();
    if (map) pending.map = map->path();
    // On failure the destructors of `executable` and `map` remove whatever the linker had written.
    if (!session.Run(linker,
                     LinkerArguments(pending, bigEndian, script.path(), libgcc.path(), cLibrary),
                     {"TMPDIR=" + tmpFolder}))
        return fail();
    // The map's text is corrected while it still has its temporary name, since after the rename
    // nothing is left at map->path(). A failure here leaves the program uncommitted.
    if (map && !(NameProgramInMap(map->path(), executable.path(), job->output) &&
                 PutInPlace(*map, session)))
        return fail();
    // A failed commit leaves an older program in place; fail() then removes it.
    if (!PutInPlace(executable, session)) return fail();
    return session.Finish();
}

}  // namespace kobaru::tools

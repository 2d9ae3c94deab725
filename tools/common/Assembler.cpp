/*
 * Assembles one source into the ".obj" beside it with the GNU assembler. Planning checks the
 * arguments, CPU type, subcommand file and source and builds the argument list; only then does the
 * run look for the assembler and start it on a pending output. The object is put in place after a
 * successful run, and the dependency file is published after that. A failure removes the old
 * object and its dependency file, unless the line was unreadable or named no source.
 */
#include "common/Assembler.h"

#include <filesystem>

#include "common/ArgumentProblems.h"
#include "common/CpuTypes.h"
#include "common/DependencyFile.h"
#include "common/PendingOutput.h"
#include "common/SourceOptions.h"
#include "common/TempFile.h"
#include "platform/FileSystem.h"
#include "text/PathRules.h"

namespace kobaru::tools {

namespace {

const char* const kToolName = "asmsh";

void RemoveOutput(const std::string& output, const std::string& source) {
    // If both names are equal, removing the output would delete the user's source.
    if (!output.empty() && output != source) {
        RemoveFile(output);
        RemoveDependencyFile(output);
    }
}

}  // namespace

ToolArguments ReadAssemblerArguments(std::string_view text) {
    // The order of this list is the order the parser enforces: "-cpu" has to come before
    // "-subcommand".
    static const ToolSyntax syntax{
        PositionalForm::PathFirst,
        {{"cpu", OptionForm::Kind::Word}, {"subcommand", OptionForm::Kind::Path}}};
    return ParseToolArguments(text, syntax);
}

std::optional<AssembleJob> PlanAssemble(const ToolArguments& args, const ToolEnvironment& env,
                                        ToolSession& session) {
    if (!ReportArgumentProblems(args, session)) return std::nullopt;
    // Collects failures, so that one run can report a bad CPU type, a bad subcommand file and a
    // missing source together.
    bool ok = true;
    AssembleJob job;
    job.source = args.positionals.empty() ? "" : args.positionals.front();
    if (job.source.empty()) {
        session.Error("no source file given");
        return std::nullopt;
    }
    job.output = ChangeExtension(job.source, ".obj");

    const ToolOption* cpu = args.Find("cpu");
    const std::string cpuName = cpu ? cpu->value : "";
    const CpuType* type = FindCpuType(cpuName);
    if (!type) {
        session.Error("CPU type \"" + cpuName + "\" is not supported");
        ok = false;
    }

    SourceOptions sourceOptions;
    // The call stands left of &&, so the file is read and its problems are reported even when `ok`
    // is already false.
    if (const ToolOption* sub = args.Find("subcommand"))
        ok = ReadSourceSubcommands(sub->value, sourceOptions, session) && ok;

    std::error_code ec;
    if (!std::filesystem::is_regular_file(job.source, ec)) {
        session.Error("cannot open source file \"" + job.source + "\"");
        ok = false;
    }
    // Has to come before the arguments are built: an unknown CPU type leaves `type` null, and it
    // is dereferenced below.
    if (!ok) return std::nullopt;

    std::vector<std::string>& as = job.assemblerArgs;
    // -g gives the linker source lines of assembler sources for its messages.
    as = {std::string("--isa=") + type->isa, sourceOptions.littleEndian ? "--little" : "--big",
          "-g"};
    // The assembler searches -I folders in the order given, so those of the subcommand file win
    // over SHC_INC.
    for (const std::string& dir : sourceOptions.includes) as.push_back("-I" + dir);
    if (!env.shcInc.empty()) as.push_back("-I" + env.shcInc);
    // --defsym needs a value, so a define without one becomes 1: DEBUG is passed as "DEBUG=1".
    for (const auto& [name, value] : sourceOptions.defines) {
        as.push_back("--defsym");
        as.push_back(name + "=" + (value.empty() ? "1" : value));
    }
    return job;
}

int RunAssemblerTool(const std::string& argumentText, std::ostream& out) {
    ToolSession session(kToolName, out);
    const ToolArguments args = ReadAssemblerArguments(argumentText);
    const ToolEnvironment env = ToolEnvironment::FromProcess();

    std::optional<AssembleJob> job = PlanAssemble(args, env, session);
    if (!job) {
        // Only a line read with certainty names the output to remove.
        if (args.unreadable.empty() && !args.positionals.empty())
            RemoveOutput(ChangeExtension(args.positionals.front(), ".obj"),
                         args.positionals.front());
        return session.Finish();
    }
    const std::string assembler = session.Locate(kGnuAssembler);
    bool ok = !assembler.empty();
    if (ok) {
        const std::string tmpFolder = TemporaryFolder(env.shcTmp);
        PendingOutput output(job->output);
        const DependencyFile dependencies(tmpFolder, job->output, output.path());
        std::vector<std::string> as = job->assemblerArgs;
        for (const std::string& arg : dependencies.AssemblerArgs()) as.push_back(arg);
        as.insert(as.end(), {"-o", output.path(), job->source});
        // && keeps the order: a failed assembler run never reaches PutInPlace, and dependencies
        // are published only for an object that is in place.
        ok = session.Run(assembler, as, {"TMPDIR=" + tmpFolder}) && PutInPlace(output, session);
        if (ok) dependencies.Publish();
    }
    // Also covers an assembler that was not found, since `ok` is then false from the start.
    if (!ok) RemoveOutput(job->output, job->source);
    return session.Finish();
}

}  // namespace kobaru::tools

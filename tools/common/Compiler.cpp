#include "common/Compiler.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "common/CpuTypes.h"
#include "common/DependencyFile.h"
#include "common/SourceOptions.h"
#include "common/TempFile.h"
#include "text/PathRules.h"

namespace kobaru::tools {

namespace {

const char* const kToolName = "SHC.exe";

std::string EnvValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Never leave a stale or partial output behind a failed run, so no file
// suggests a success; the source itself is never touched.
void RemoveOutput(const std::string& output, const std::string& source) {
    if (!output.empty() && output != source) {
        unlink(output.c_str());
        RemoveDependencyFile(output);
    }
}

}  // namespace

ToolEnvironment ToolEnvironment::FromProcess() {
    return ToolEnvironment{EnvValue("SHC_INC"), EnvValue("SHC_TMP")};
}

std::optional<CompileJob> PlanCompile(const ToolArguments& args, const ToolEnvironment& env,
                                      ToolSession& session) {
    bool ok = true;
    CompileJob job;

    if (args.positionals.size() > 1) {
        session.Error("unexpected argument \"" + args.positionals.front() + "\"");
        ok = false;
    }
    if (args.positionals.empty()) {
        session.Error("no source file given");
        return std::nullopt;
    }
    job.source = args.positionals.back();

    std::vector<std::string> cpuOptions;
    const ToolOption* cpu = args.Find("cpu");
    const std::string cpuName = cpu ? cpu->value : "";
    if (auto options = CompilerCpuOptions(cpuName)) {
        cpuOptions = *options;
    } else {
        session.Error("CPU type \"" + cpuName + "\" is not supported: this compiler generates " +
                      "SH-4 code only (-cpu=" + CompilerCpuList() + ")");
        ok = false;
    }

    const ToolOption* code = args.Find("code");
    const std::string codeName = code ? code->value : "machinecode";
    if (codeName == "machinecode") {
        job.assemblerOutput = false;
    } else if (codeName == "asmcode") {
        job.assemblerOutput = true;
    } else {
        session.Error("-code=" + codeName + " is not supported (machinecode or asmcode)");
        ok = false;
    }
    job.output = ChangeExtension(job.source, job.assemblerOutput ? ".src" : ".obj");

    std::string optimize = "-O2";
    if (const ToolOption* opt = args.Find("optimize")) {
        if (opt->value == "0") {
            optimize = "-O0";
        } else if (opt->value != "1") {
            session.Error("-optimize=" + opt->value + " is not supported (0 or 1)");
            ok = false;
        }
    }

    for (const ToolOption& option : args.options) {
        static const char* const known[] = {"cpu", "code", "optimize", "nolist", "subcommand"};
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || option.name == k;
        if (!isKnown) session.Warning("option -" + option.name + " is not supported and was ignored");
    }

    SourceOptions sourceOptions;
    if (const ToolOption* sub = args.Find("subcommand"))
        ok = ReadSourceSubcommands(sub->value, sourceOptions, session) && ok;

    if (!IsRegularFile(job.source)) {
        session.Error("cannot open source file \"" + job.source + "\"");
        ok = false;
    }
    if (!ok) return std::nullopt;

    const char* endian = sourceOptions.littleEndian ? "-ml" : "-mb";
    std::vector<std::string>& cc = job.compilerArgs;
    cc = {"-S"};
    cc.insert(cc.end(), cpuOptions.begin(), cpuOptions.end());
    // Freestanding firmware: no hosted library, no position independence, no
    // unwind tables; debug information lets the linker name source lines.
    cc.insert(cc.end(), {endian, optimize, "-g", "-ffreestanding", "-fno-pic", "-fno-common",
                         "-fno-asynchronous-unwind-tables", "-Wall",
                         "-fno-diagnostics-show-caret", "-fdiagnostics-color=never",
                         "-fdiagnostics-urls=never", "-fmessage-length=0"});
    for (const std::string& dir : sourceOptions.includes) cc.push_back("-I" + dir);
    if (!env.shcInc.empty()) cc.push_back("-I" + env.shcInc);
    for (const auto& [name, value] : sourceOptions.defines)
        cc.push_back("-D" + name + (value.empty() ? "" : "=" + value));

    const std::string isa = AssemblerIsa(cpuName).value_or("sh4");
    job.assemblerArgs = {"--isa=" + isa, sourceOptions.littleEndian ? "--little" : "--big"};
    return job;
}

int RunCompilerTool(const std::string& argumentText, std::ostream& out) {
    ToolSession session(kToolName, out);
    const ToolArguments args = ParseToolArguments(argumentText, ArgumentForm::SourceLast);
    const ToolEnvironment env = ToolEnvironment::FromProcess();

    std::optional<CompileJob> job = PlanCompile(args, env, session);
    if (!job) {
        if (!args.positionals.empty()) {
            const ToolOption* code = args.Find("code");
            const bool asmcode = code && code->value == "asmcode";
            const std::string source = args.positionals.back();
            RemoveOutput(ChangeExtension(source, asmcode ? ".src" : ".obj"), source);
        }
        return session.Finish();
    }

    const std::string compiler = session.Locate(kGnuCompiler);
    const std::string assembler = job->assemblerOutput ? "" : session.Locate(kGnuAssembler);
    if (compiler.empty() || (!job->assemblerOutput && assembler.empty())) {
        RemoveOutput(job->output, job->source);
        return session.Finish();
    }

    const std::string tmpFolder = TemporaryFolder(env.shcTmp);
    const std::vector<std::string> childEnv{"TMPDIR=" + tmpFolder};

    const DependencyFile dependencies(tmpFolder, job->output);
    bool ok;
    if (job->assemblerOutput) {
        std::vector<std::string> cc = job->compilerArgs;
        for (const std::string& arg : dependencies.CompilerArgs()) cc.push_back(arg);
        cc.insert(cc.end(), {"-o", job->output, job->source});
        ok = session.Run(compiler, cc, childEnv);
    } else {
        TempFile assembly(tmpFolder, ".s");
        if (assembly.path().empty()) {
            session.Error("cannot create a temporary file in \"" + tmpFolder + "\"");
            ok = false;
        } else {
            std::vector<std::string> cc = job->compilerArgs;
            for (const std::string& arg : dependencies.CompilerArgs()) cc.push_back(arg);
            cc.insert(cc.end(), {"-o", assembly.path(), job->source});
            ok = session.Run(compiler, cc, childEnv);
            if (ok) {
                std::vector<std::string> as = job->assemblerArgs;
                as.insert(as.end(), {"-o", job->output, assembly.path()});
                ok = session.Run(assembler, as, childEnv);
            }
        }
    }
    if (ok) dependencies.Publish();
    if (!ok) RemoveOutput(job->output, job->source);
    return session.Finish();
}

}  // namespace kobaru::tools

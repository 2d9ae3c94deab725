/*
 * Turns one argument text into a finished object or assembler file. The text is split into options
 * and a source path, checked, and planned into a CompileJob whose argument lists lack only the
 * file names known at run time. RunCompilerTool then runs the compiler and, for machine code, the
 * assembler on the compiler's temporary output. Results are written under a pending name and put
 * in place only after the steps before have succeeded; the dependency file follows the output.
 * Messages go through the ToolSession, whose Finish gives the return value.
 */
#include "common/Compiler.h"

#include <cstdlib>

#include "common/ArgumentProblems.h"
#include "common/CCompiler.h"
#include "common/CLibrary.h"
#include "common/CpuTypes.h"
#include "common/DependencyFile.h"
#include "common/GnuPrograms.h"
#include "common/PendingOutput.h"
#include "common/SourceOptions.h"
#include "common/TempFile.h"
#include "platform/FileSystem.h"
#include "text/PathRules.h"

namespace kobaru::tools {

namespace {

const char* const kToolName = "SHC.exe";

// An unset variable and one set to nothing give the same empty string, so later code tests only
// for empty.
std::string EnvValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool IsRegularFile(const std::string& path) { return FileExists(path); }

// Never leave a stale or partial output behind a failed run, so no file
// suggests a success; the source itself is never touched.
void RemoveOutput(const std::string& output, const std::string& source) {
    // An empty output means the arguments named none. The two paths are compared as text: asmcode
    // for a source "x.src" names "x.src" as its output too, and must not delete it here.
    if (!output.empty() && output != source) {
        RemoveFile(output);
        RemoveDependencyFile(output);
    }
}

}  // namespace

ToolEnvironment ToolEnvironment::FromProcess() {
    return ToolEnvironment{EnvValue("SHC_INC"), EnvValue("SHC_TMP")};
}

ToolArguments ReadCompilerArguments(std::string_view text) {
    // The subcommand value is read as a path, which may hold blanks, so the parser cannot end it
    // at the first one; the split below does that.
    static const ToolSyntax syntax{PositionalForm::PathLast,
                                   {{"cpu", OptionForm::Kind::Word},
                                    {"code", OptionForm::Kind::Word},
                                    {"optimize", OptionForm::Kind::Word},
                                    {"nolist", OptionForm::Kind::Flag},
                                    {"subcommand", OptionForm::Kind::Path}}};
    ToolArguments args = ParseToolArguments(text, syntax);
    // The subcommand file's path runs on to the source's with only a blank
    // between them.
    if (args.positionals.empty() && !args.options.empty() &&
        args.options.back().name == "subcommand") {
        std::string& value = args.options.back().value;
        PathPair pair = SplitPathPair(value, IsRegularFile);
        // For "-subcommand=opts.txt main.c" the value becomes "opts.txt" and "main.c" the
        // positional. Without a split the value stays whole and no positional is added, which
        // PlanCompile reports as a missing source.
        if (!pair.second.empty()) {
            value = std::move(pair.first);
            args.positionals.push_back(std::move(pair.second));
        }
    }
    return args;
}

std::optional<CompileJob> PlanCompile(const ToolArguments& args, const ToolEnvironment& env,
                                      CompilerKind compiler, ToolSession& session) {
    if (!ReportArgumentProblems(args, session)) return std::nullopt;
    // Problems from here on are collected in ok rather than returned at once, so one run reports
    // several. Only a missing source ends the plan early, because the output name is derived from
    // it.
    bool ok = true;
    CompileJob job;

    if (args.positionals.empty()) {
        session.Error("no source file given");
        return std::nullopt;
    }
    job.source = args.positionals.back();

    const ToolOption* cpu = args.Find("cpu");
    const std::string cpuName = cpu ? cpu->value : "";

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

    // A missing option and "1" both mean -O2; "0" turns optimization off.
    std::string optimize = "-O2";
    if (const ToolOption* opt = args.Find("optimize")) {
        if (opt->value == "0") {
            optimize = "-O0";
        } else if (opt->value != "1") {
            session.Error("-optimize=" + opt->value + " is not supported (0 or 1)");
            ok = false;
        }
    }

    SourceOptions sourceOptions;
    // The call stands left of "&& ok" so that the subcommand file is read, and its problems
    // reported, even after an earlier error.
    if (const ToolOption* sub = args.Find("subcommand"))
        ok = ReadSourceSubcommands(sub->value, sourceOptions, session) && ok;

    // The byte order comes from the subcommand file, so this must follow its reading; the
    // compiler's and the assembler's options both depend on it.
    const ByteOrder order = sourceOptions.littleEndian ? ByteOrder::Little : ByteOrder::Big;
    const auto targetOptions = CompilerTargetOptions(compiler, cpuName, order);
    if (!targetOptions) {
        session.Error(UnsupportedCpuMessage(compiler, cpuName));
        ok = false;
    }

    if (!IsRegularFile(job.source)) {
        session.Error("cannot open source file \"" + job.source + "\"");
        ok = false;
    }
    // Past this point targetOptions holds a value, since its absence cleared ok.
    if (!ok) return std::nullopt;

    std::vector<std::string>& cc = job.compilerArgs;
    // The compiler stops at assembler text for machine code as well; RunCompilerTool passes that
    // text to the assembler in a separate step.
    cc = {"-S"};
    cc.insert(cc.end(), targetOptions->begin(), targetOptions->end());
    // Freestanding firmware: no hosted library, no position independence, no
    // unwind tables; debug information lets the linker name source lines.
    cc.insert(cc.end(),
              {optimize, "-g", "-ffreestanding", "-fno-pic", "-fno-common",
               "-fno-asynchronous-unwind-tables", "-Wall", "-fno-diagnostics-show-caret",
               "-fdiagnostics-color=never", "-fdiagnostics-urls=never", "-fmessage-length=0"});
    for (const std::string& dir : sourceOptions.includes) cc.push_back("-I" + dir);
    if (!env.shcInc.empty()) cc.push_back("-I" + env.shcInc);
    // The C library's headers come after the project's and SHC_INC's, so a
    // header of the same name there wins.
    if (const std::string libc = CLibraryIncludeFolder(compiler); !libc.empty())
        cc.insert(cc.end(), {"-isystem", libc});
    // A define without a value becomes plain "-DNAME", which GCC defines as 1; "SIZE" with "4"
    // becomes "-DSIZE=4".
    for (const auto& [name, value] : sourceOptions.defines)
        cc.push_back("-D" + name + (value.empty() ? "" : "=" + value));
    // The make hands over ".c", ".cc" and ".cpp" sources in any letter case,
    // all of them C; GCC would take MAIN.C or x.cpp for C++.
    cc.insert(cc.end(), {"-x", "c"});

    // The assembler gets the type itself, so the object's machine flags name
    // it exactly (the compiler would ask for SH-4A where SH-4 is meant).
    job.assemblerArgs = {std::string("--isa=") + FindCpuType(cpuName)->isa,
                         sourceOptions.littleEndian ? "--little" : "--big"};
    return job;
}

namespace {

// Reports that no compiler was found, saying where one would have been.
void ReportMissingCompiler(ToolSession& session) {
    // A name differing from the default came from the variable, so the message points there;
    // otherwise it tells how to get a compiler.
    const std::string named = GnuProgramName(kGnuCompiler);
    if (named != kGnuCompiler.defaultName) {
        session.Error("the GNU C compiler \"" + named + "\" was not found (named in " +
                      kGnuCompiler.variable + ")");
    } else {
        session.Error("no GNU C compiler was found: build the full one with " +
                      std::string("scripts/build-sh-gcc.sh, install ") + kGnuCompiler.package +
                      ", or name one in " + kGnuCompiler.variable);
    }
}

}  // namespace

int RunCompilerTool(const std::string& argumentText, std::ostream& out) {
    ToolSession session(kToolName, out);
    const ToolArguments args = ReadCompilerArguments(argumentText);
    const ToolEnvironment env = ToolEnvironment::FromProcess();

    // A line that cannot be read names no output for certain: nothing is
    // removed then.
    auto outputOfArguments = [&] {
        // Repeats PlanCompile's naming rule for the failures where no job exists. Any -code value
        // other than asmcode counts as machine code, so "main.c" then gives "main.obj".
        const ToolOption* code = args.Find("code");
        const bool asmcode = code && code->value == "asmcode";
        return args.positionals.empty() || !args.unreadable.empty()
                   ? std::string()
                   : ChangeExtension(args.positionals.back(), asmcode ? ".src" : ".obj");
    };
    const std::string source = args.positionals.empty() ? "" : args.positionals.back();

    const std::optional<CCompiler> compiler = FindCCompiler();
    if (!compiler) {
        // PlanCompile would report these, but it needs a compiler kind and is not reached here;
        // the user still sees argument problems beside the missing compiler.
        ReportArgumentProblems(args, session);
        ReportMissingCompiler(session);
        RemoveOutput(outputOfArguments(), source);
        return session.Finish();
    }
    std::optional<CompileJob> job = PlanCompile(args, env, compiler->kind, session);
    if (!job) {
        RemoveOutput(outputOfArguments(), source);
        return session.Finish();
    }

    // asmcode needs no assembler, so it is not looked for and its absence fails only machine code.
    const std::string assembler = job->assemblerOutput ? "" : session.Locate(kGnuAssembler);
    if (!job->assemblerOutput && assembler.empty()) {
        RemoveOutput(job->output, job->source);
        return session.Finish();
    }

    const std::string tmpFolder = TemporaryFolder(env.shcTmp);
    // TMPDIR sends the GNU programs' own temporary files to the same folder. The compiler gets it
    // on top of the variables its own path calls for, the assembler gets it alone.
    const std::vector<std::string> childEnv{"TMPDIR=" + tmpFolder};
    std::vector<std::string> compilerEnv = CompilerRunEnvironment(compiler->path);
    compilerEnv.insert(compilerEnv.end(), childEnv.begin(), childEnv.end());

    PendingOutput output(job->output);
    // Takes both names: the rule must name the final output although the file is first written
    // under the pending one.
    const DependencyFile dependencies(tmpFolder, job->output, output.path());
    bool ok;
    // The compiler's own output is the result here, so it goes straight to the pending path.
    if (job->assemblerOutput) {
        std::vector<std::string> cc = job->compilerArgs;
        for (const std::string& arg : dependencies.CompilerArgs()) cc.push_back(arg);
        cc.insert(cc.end(), {"-o", output.path(), job->source});
        ok = session.Run(compiler->path, cc, compilerEnv);
    } else {
        // This object must outlive both runs: the compiler writes the file and the assembler reads
        // it.
        TempFile assembly(tmpFolder, ".s");
        // An empty path means that the file could not be created.
        if (assembly.path().empty()) {
            session.Error("cannot create a temporary file in \"" + tmpFolder + "\"");
            ok = false;
        } else {
            std::vector<std::string> cc = job->compilerArgs;
            for (const std::string& arg : dependencies.CompilerArgs()) cc.push_back(arg);
            // The source comes last because "-x c" at the end of the planned arguments applies
            // only to input files named after it.
            cc.insert(cc.end(), {"-o", assembly.path(), job->source});
            ok = session.Run(compiler->path, cc, compilerEnv);
            if (ok) {
                std::vector<std::string> as = job->assemblerArgs;
                as.insert(as.end(), {"-o", output.path(), assembly.path()});
                ok = session.Run(assembler, as, childEnv);
            }
        }
    }
    // The output is put in place before its dependency file is published. A failed Publish does
    // not fail the run, since its result is not used.
    ok = ok && PutInPlace(output, session);
    if (ok) dependencies.Publish();
    // Also removes the output of an earlier run, which would otherwise pass for the result of this
    // one.
    if (!ok) RemoveOutput(job->output, job->source);
    return session.Finish();
}

}  // namespace kobaru::tools

/*
 * Turns the source list into steps of files to delete and tools to run, and names the files the
 * link and the conversion read and make. The planning functions only return these steps; the make
 * carries them out, calling DeleteStaleOutput for each deletion before the step's first tool.
 * Sources are named as the list gives them, while the link's inputs are led from the working
 * folder.
 */
#include "make/MakePlan.h"

#include "make/CommandLines.h"
#include "make/SourceKind.h"
#include "make/SubcommandFile.h"
#include "make/UpToDate.h"
#include "platform/FileSystem.h"
#include "text/PathRules.h"

namespace kobaru {

namespace {

// The linker runs in the working folder, so that is where its names lead.
std::string FromWorkDir(const TProjectData& project, const std::string& name) {
    return PathFromFolder(project.WorkDir, name);
}

}  // namespace

SourceStep PlanSourceStep(const TAppSettings& settings, const TProjectData& project,
                          const std::string& entry) {
    const TMakeOptions& options = project.Options;
    SourceStep step{entry, {ChangeExtension(entry, ".obj")}, {}};
    const ToolNames tools = ToolNamesFor(settings.CompilerPath);
    switch (SourceKindOf(entry)) {
        case SourceKind::CSource: {
            const std::string assemblerSource = AssemblerSourceFor(entry);
            // Deleted whatever ObjType says, so a ".src" left by an earlier "asmcode" make does
            // not outlive a make that writes none.
            step.deletions.push_back(assemblerSource);
            const bool asmcode = options.ObjType == "asmcode";
            // With "asmcode", main.c gives main.src here and main.obj from the assembler run
            // below, which must come second because it reads that ".src"; otherwise the compiler
            // makes main.obj itself.
            step.runs.push_back({CompilerCommandLine(settings, project, entry), tools.compiler,
                                 asmcode ? assemblerSource : ChangeExtension(entry, ".obj"),
                                 options.CmpSubCmd});
            if (asmcode)
                step.runs.push_back({AssemblerCommandLine(settings, project, assemblerSource),
                                     tools.assembler, ChangeExtension(entry, ".obj"),
                                     options.AsmSubCmd});
            break;
        }
        case SourceKind::AssemblerSource:
            step.runs.push_back({AssemblerCommandLine(settings, project, entry), tools.assembler,
                                 ChangeExtension(entry, ".obj"), options.AsmSubCmd});
            break;
        // No tool is planned, but the ".obj" put into the deletions above stays there.
        case SourceKind::Other: break;
    }
    return step;
}

// One step for each entry at the same index, those without tools included.
std::vector<SourceStep> PlanSourceSteps(const TAppSettings& settings, const TProjectData& project) {
    std::vector<SourceStep> steps;
    steps.reserve(project.SrcFiles.size());
    for (const std::string& entry : project.SrcFiles)
        steps.push_back(PlanSourceStep(settings, project, entry));
    return steps;
}

void DeleteStaleOutput(const std::string& path) {
    if (FileExists(path)) RemoveFile(path);
}

std::string LinkOutput(const TProjectData& project) {
    // Follows the project file's name: demo.x gives demo.abs, so the project needs a file name by
    // now.
    return ChangeExtension(project.ProjectFile, ".abs");
}

std::string ConversionOutput(const TProjectData& project) {
    return ChangeExtension(project.ProjectFile, ".mot");
}

std::vector<std::string> LinkInputs(const TProjectData& project) {
    std::vector<std::string> inputs;
    // The entry's folder is dropped: sub\main.c leads to main.obj in the working folder.
    for (const std::string& entry : project.SrcFiles)
        inputs.push_back(FromWorkDir(project, RemoveExtension(FileNamePart(entry)) + ".obj"));
    for (const std::string& library : project.Options.LibFiles)
        if (!library.empty()) inputs.push_back(FromWorkDir(project, library));
    if (!project.Options.LnkSubCmd.empty()) {
        const std::string subcommandFile = FromWorkDir(project, project.Options.LnkSubCmd);
        // Listed itself, so that a change to it counts like one to a file it names.
        inputs.push_back(subcommandFile);
        // A file that cannot be read is missing from the inputs' times
        // all the same, so the link runs and the linker says why.
        if (const auto entries = ReadSubcommandFile(subcommandFile))
            for (const std::string& name : LinkerSubcommandInputs(*entries))
                inputs.push_back(FromWorkDir(project, name));
    }
    return inputs;
}

}  // namespace kobaru

/*
 * Builds the tools' command lines by plain joining of texts, touching no file and keeping no
 * state. The assembler, linker and converter are named from the compiler's path, so a new path
 * changes all four lines. ChangeJudge compares these texts with recorded ones, so even a moved
 * blank makes its next judging make run steps again.
 */
#include "make/CommandLines.h"

namespace kobaru {

ToolNames ToolNamesFor(std::string_view compilerPath, PathStyle style) {
    const std::string folder = FolderPart(compilerPath, style);
    const char sep = PathSeparator(style);
    return {std::string(compilerPath), folder + sep + "asmsh", folder + sep + "lnk",
            folder + sep + "cnvs"};
}

std::string AssemblerSourceFor(std::string_view cSource, PathStyle style) {
    return ChangeExtension(cSource, ".src", style);
}

std::string CompilerCommandLine(const TAppSettings& settings, const TProjectData& project,
                                std::string_view entry, PathStyle /*style*/) {
    const TMakeOptions& o = project.Options;
    std::string line = settings.CompilerPath;
    line += " \"";
    line += " -cpu=" + o.CpuType;
    line += " -code=" + o.ObjType;
    line += o.CmpOptim != 0 ? " -optimize=1" : " -optimize=0";
    line += " -nolist";
    if (!o.CmpSubCmd.empty()) line += " -subcommand=" + o.CmpSubCmd;
    // This blank stays for an empty entry, as MakeRecordFor passes: the line then ends in -nolist,
    // a blank and the quote.
    line += ' ';
    line += entry;
    line += '"';
    return line;
}

std::string AssemblerCommandLine(const TAppSettings& settings, const TProjectData& project,
                                 std::string_view source, PathStyle style) {
    const TMakeOptions& o = project.Options;
    std::string line = ToolNamesFor(settings.CompilerPath, style).assembler;
    line += ' ';
    line += source;
    line += " -cpu=" + o.CpuType;
    if (!o.AsmSubCmd.empty()) line += " -subcommand=" + o.AsmSubCmd;
    return line;
}

std::string LinkerCommandLine(const TAppSettings& settings, const TProjectData& project,
                              PathStyle style) {
    const TMakeOptions& o = project.Options;
    std::string line = ToolNamesFor(settings.CompilerPath, style).linker;
    line += ' ';
    // Folder and extension are dropped and a blank put in their place: src/main.c and lib/io.src
    // add "main io ".
    for (const std::string& entry : project.SrcFiles)
        line += ChangeExtension(FileNamePart(entry, style), " ", style);
    for (const std::string& lib : o.LibFiles)
        if (!lib.empty()) line += " -library=" + lib;
    if (!o.LnkSubCmd.empty()) line += " -subcommand=" + o.LnkSubCmd;
    // Without extension, /w/app.x gives /w/app, shared by the output and the map.
    const std::string output = RemoveExtension(project.ProjectFile, style);
    line += " -output=" + output;
    if (o.LnkMapOut) line += " -print=" + output;
    return line;
}

std::string ConverterCommandLine(const TAppSettings& settings, const TProjectData& project,
                                 PathStyle style) {
    // Must derive the name just as the linker line does for its output, or the converter would be
    // given another file.
    return ToolNamesFor(settings.CompilerPath, style).converter + ' ' +
           RemoveExtension(project.ProjectFile, style);
}

}  // namespace kobaru

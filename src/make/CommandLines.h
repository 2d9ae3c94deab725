#pragma once
// The exact command lines of the four tools, as pure functions of the
// settings and the open project. The lines are handed to the tool runner
// unchanged, so every byte matters: the compiler's single pair of quotes
// encloses all its options and the source, paths are never quoted, and each
// linker object name brings its own trailing space.
//
// The path style decides the folder separator; the program uses the native
// one.
#include <string>
#include <string_view>

#include "project/ProjectData.h"
#include "settings/AppSettings.h"
#include "text/PathRules.h"

namespace kobaru {

// The programs at the heads of the lines: the compiler path unchanged, the
// other three in the compiler's folder, joined as texts ("C:\" + "\asmsh").
struct ToolNames {
    std::string compiler;
    std::string assembler;
    std::string linker;
    std::string converter;
};
ToolNames ToolNamesFor(std::string_view compilerPath, PathStyle style = NativePathStyle);

// The ".src" file the compiler makes from a C source in asmcode mode.
std::string AssemblerSourceFor(std::string_view cSource, PathStyle style = NativePathStyle);

std::string CompilerCommandLine(const TAppSettings& settings, const TProjectData& project,
                                std::string_view entry, PathStyle style = NativePathStyle);

// `source` is an assembler source entry or the ".src" file of a C source.
std::string AssemblerCommandLine(const TAppSettings& settings, const TProjectData& project,
                                 std::string_view source, PathStyle style = NativePathStyle);

std::string LinkerCommandLine(const TAppSettings& settings, const TProjectData& project,
                              PathStyle style = NativePathStyle);

std::string ConverterCommandLine(const TAppSettings& settings, const TProjectData& project,
                                 PathStyle style = NativePathStyle);

}  // namespace kobaru

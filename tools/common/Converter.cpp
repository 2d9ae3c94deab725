#include "common/Converter.h"

#include <filesystem>

#include "common/ArgumentText.h"
#include "common/ToolSession.h"
#include "platform/FileSystem.h"
#include "text/PathRules.h"
#include "text/TextRules.h"

namespace kobaru::tools {

ToolArguments ReadConverterArguments(std::string_view text) {
    // No options: the whole text is the path, dashes and all.
    return ParseToolArguments(text, ToolSyntax{});
}

ConvertJob PlanConvert(const std::string& path) {
    if (EqualsNoCase(ExtensionPart(path), ".abs")) return {path, ChangeExtension(path, ".mot")};
    return {path + ".abs", path + ".mot"};
}

int RunConverterTool(const std::string& argumentText, std::ostream& out) {
    ToolSession session("cnvs", out);
    const ToolArguments args = ReadConverterArguments(argumentText);
    const std::string path = args.positionals.empty() ? "" : args.positionals.front();
    if (path.empty()) {
        session.Error("no input file given");
        return session.Finish();
    }
    const ConvertJob job = PlanConvert(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(job.input, ec)) {
        session.Error("cannot open input file \"" + job.input + "\"");
        RemoveFile(job.output);
        return session.Finish();
    }
    const std::string objcopy = session.Locate(kGnuObjcopy);
    if (objcopy.empty() || !session.Run(objcopy, {"-O", "srec", job.input, job.output}))
        RemoveFile(job.output);
    return session.Finish();
}

}  // namespace kobaru::tools

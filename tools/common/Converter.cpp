/*
 * Checks the path, runs the object copier into a pending file, corrects the name in that file's
 * header record and puts the file in place. If a step fails, the ".mot" of an earlier run is
 * removed too.
 */
#include "common/Converter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "common/ArgumentText.h"
#include "common/PendingOutput.h"
#include "common/ToolSession.h"
#include "platform/FileSystem.h"
#include "text/FilePath.h"
#include "text/PathRules.h"
#include "text/TextRules.h"

namespace kobaru::tools {

namespace {

// The object copier's header record holds the name of the file it wrote, at
// most 40 bytes of it. Written under a temporary name, the file is given the
// header it would have had under its final name.
bool NameFileInHeader(const std::string& path, const std::string& name) {
    std::optional<std::string> text = ReadFileContents(path);
    if (!text) return false;
    // Only the first line up to its line end is replaced, so the copier's line ends stay. Text
    // that does not start with "S0" is written back unchanged.
    if (text->compare(0, 2, "S0") == 0) {
        const std::size_t end = text->find_first_of("\r\n");
        text->replace(0, end == std::string::npos ? text->size() : end, SRecordHeader(name));
    }
    std::ofstream out(FilePathOf(path), std::ios::binary | std::ios::trunc);
    out << *text;
    // Closing flushes the stream, so the state returned below covers late write errors too.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

std::string SRecordHeader(const std::string& name) {
    const std::string data = name.substr(0, 40);
    // The 3 is two address bytes and one checksum byte. With at most 40 data bytes the count stays
    // at or below 43, which fits two hex digits.
    const unsigned count = static_cast<unsigned>(data.size()) + 3;  // address, data, checksum
    unsigned sum = count;
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", count);
    std::string record = std::string("S0") + hex + "0000";
    for (const char c : data) {
        const unsigned byte = static_cast<unsigned char>(c);
        sum += byte;
        std::snprintf(hex, sizeof hex, "%02X", byte);
        record += hex;
    }
    // The checksum is the complement of the sum's low byte; the zero address adds nothing. For
    // "a.mot" the count is 8 and the sum 0x1E7, so the record is "S0080000612E6D6F7418".
    std::snprintf(hex, sizeof hex, "%02X", ~sum & 0xFFu);
    return record + hex;
}

ToolArguments ReadConverterArguments(std::string_view text) {
    // No options: the whole text is the path, dashes and all.
    return ParseToolArguments(text, ToolSyntax{});
}

ConvertJob PlanConvert(const std::string& path) {
    // "OUT.ABS" is used as it stands. Other paths get the extensions appended, not replaced:
    // "v1.2" gives "v1.2.abs" and "v1.2.mot".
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
    // With an error code the check returns false on failure instead of throwing.
    if (!std::filesystem::is_regular_file(FilePathOf(job.input), ec)) {
        session.Error("cannot open input file \"" + job.input + "\"");
        RemoveFile(job.output);
        return session.Finish();
    }
    const std::string objcopy = session.Locate(kGnuObjcopy);
    PendingOutput output(job.output);
    // Each step runs only if the one before succeeded. The header must be corrected before
    // PutInPlace, while the file still has its pending name.
    const bool ok = !objcopy.empty() &&
                    session.Run(objcopy, {"-O", "srec", job.input, output.path()}) &&
                    NameFileInHeader(output.path(), job.output) && PutInPlace(output, session);
    if (!ok) RemoveFile(job.output);
    return session.Finish();
}

}  // namespace kobaru::tools

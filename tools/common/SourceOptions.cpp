/*
 * Turns subcommand entries into include folders, definitions and a byte order. Reading a file ends
 * in the same function that takes entries already parsed. Lists are appended to what the options
 * hold, while the last valid endian wins. An invalid entry makes the result false but does not
 * stop the loop, so one run reports every mistake and the valid entries still take effect.
 */
#include "common/SourceOptions.h"

namespace kobaru::tools {

bool ReadSourceSubcommands(const std::string& path, SourceOptions& options, ToolSession& session) {
    const auto entries = ReadSubcommandFile(path);
    if (!entries) {
        session.Error("cannot open subcommand file \"" + path + "\"");
        return false;
    }
    return ApplySourceSubcommands(*entries, path, options, session);
}

bool ApplySourceSubcommands(const std::vector<Subcommand>& entries, const std::string& path,
                            SourceOptions& options, ToolSession& session) {
    bool ok = true;
    for (const Subcommand& entry : entries) {
        if (entry.keyword == "include") {
            for (const std::string& dir : SplitList(entry.value)) options.includes.push_back(dir);
        } else if (entry.keyword == "define") {
            for (const std::string& item : SplitList(entry.value)) {
                const std::size_t eq = item.find('=');
                // Splits at the first "=": "A=1=2" gives A and "1=2". Without one, eq is npos, so
                // substr takes the whole item as the name. "=5" leaves the name empty and is
                // refused below.
                std::string name = item.substr(0, eq);
                std::string value = eq == std::string::npos ? "" : item.substr(eq + 1);
                if (name.empty()) {
                    session.ErrorAt(path, entry.line, "define without a name");
                    ok = false;
                    continue;
                }
                options.defines.emplace_back(std::move(name), std::move(value));
            }
        } else if (entry.keyword == "endian") {
            if (entry.value == "big") {
                options.littleEndian = false;
            } else if (entry.value == "little") {
                options.littleEndian = true;
            } else {
                session.ErrorAt(path, entry.line,
                                "endian must be big or little, not \"" + entry.value + "\"");
                ok = false;
            }
        } else {
            // ok stays as it is, so an unknown keyword alone does not fail the tool.
            session.WarningAt(
                path, entry.line,
                "subcommand \"" + entry.keyword + "\" is not supported and was ignored");
        }
    }
    return ok;
}

}  // namespace kobaru::tools

/*
 * Turns the argument list into either filled options or the text of a usage error, printing
 * nothing and touching no file. One pass from left to right sorts the arguments into project names
 * and options, and the first faulty option ends it with an error. Numbers go through ParseCount;
 * the project names are only collected on the way and judged after the pass, once it is known
 * whether help or the version was asked for.
 */
#include "cli/MakeCommandLine.h"

#include <charconv>

#include "settings/SettingsFile.h"

namespace kobaru {

namespace {

ParsedMakeCommand Error(std::string message) { return {std::nullopt, std::move(message)}; }

// 1 to `most` in decimal digits, nothing else (the jobs, the seconds).
std::optional<int> ParseCount(const std::string& text, int most) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit: "4x" yields 4 but leaves ptr
    // short of end, and a number too big for int sets ec. The empty test must precede front(),
    // which needs a character.
    if (text.empty() || ec != std::errc() || ptr != end || text.front() == '-' || value < 1 ||
        value > most)
        return std::nullopt;
    return value;
}

}  // namespace

ParsedMakeCommand ParseMakeCommandLine(const std::vector<std::string>& args) {
    MakeCommandOptions options;
    std::vector<std::string> projects;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument and a lone "-" count as project names.
        if (optionsEnded || arg.empty() || arg.front() != '-' || arg == "-") {
            projects.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name=value" or "--name value"; "-jN" or "-j N".
        std::string name = arg;
        // Stays unset without "=", while "--settings=" sets it to an empty text, so the next
        // argument is not taken in its place.
        std::optional<std::string> attached;
        if (arg.rfind("--", 0) == 0) {
            const std::size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                name = arg.substr(0, eq);
                attached = arg.substr(eq + 1);
            }
        } else if (arg.rfind("-j", 0) == 0 && arg.size() > 2) {
            name = "-j";
            attached = arg.substr(2);
        }
        // Advancing i makes the loop pass over the value. The next argument is taken whatever it
        // looks like: "--settings --run" names a file "--run".
        const auto value = [&]() -> std::optional<std::string> {
            if (attached) return attached;
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        const bool takesValue = name == "--jobs" || name == "-j" || name == "--settings" ||
                                name == "--compiler" || name == "--run-timeout";
        // Unknown options written with "=" end here too, before the chain below can call them
        // unknown.
        if (!takesValue && attached) return Error(name + " は値をとりません");

        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--version") {
            options.version = true;
        } else if (name == "--changed") {
            options.changedOnly = true;
        } else if (name == "--save-repairs") {
            options.saveRepairs = true;
        } else if (name == "--run") {
            options.run = true;
        } else if (takesValue) {
            const std::optional<std::string> text = value();
            if (!text) return Error(name + " には値が必要です");
            if (name == "--jobs" || name == "-j") {
                const std::optional<int> jobs = ParseCount(*text, kMaxMakeJobs);
                if (!jobs)
                    return Error(name + " には 1 から " + std::to_string(kMaxMakeJobs) +
                                 " までの整数を指定してください: " + *text);
                options.jobs = *jobs;
            } else if (name == "--run-timeout") {
                const std::optional<int> seconds = ParseCount(*text, kMaxRunTimeLimit);
                if (!seconds)
                    return Error(name + " には 1 から " + std::to_string(kMaxRunTimeLimit) +
                                 " までの秒数を指定してください: " + *text);
                options.run = true;
                // At least 1 here, so 0 still means that no limit was given.
                options.runTimeout = *seconds;
            } else if (text->empty()) {
                return Error(name + " には値が必要です");
            } else if (name == "--settings") {
                options.settingsFile = *text;
            } else {
                options.compiler = *text;
            }
        } else {
            return Error("不明なオプションです: " + arg);
        }
    }

    // Reached only after a faultless pass: "--help --bogus" is still an error.
    if (options.help || options.version) return {options, {}};
    if (projects.empty()) return Error("プロジェクトファイルを指定してください");
    if (projects.size() > 1)
        return Error("プロジェクトファイルは一つだけ指定してください: " + projects[1]);
    if (projects.front().empty()) return Error("プロジェクトファイルを指定してください");
    options.project = projects.front();
    return {options, {}};
}

}  // namespace kobaru

#include "common/GnuMessages.h"

#include <cctype>
#include <optional>

namespace kobaru::tools {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Lower(std::string_view s) {
    std::string out;
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// A severity word at the start of a message, as GCC ("error:") and GAS
// ("Error:") write them.
struct Severity {
    MessageKind kind;
    std::size_t length;  // of the word and its colon
    const char* canonical;
};

std::optional<Severity> LeadingSeverity(std::string_view message) {
    static const struct {
        const char* word;
        MessageKind kind;
    } table[] = {
        {"fatal error:", MessageKind::Error},
        {"error:", MessageKind::Error},
        {"warning:", MessageKind::Warning},
        {"note:", MessageKind::Note},
    };
    const std::string lower = Lower(message.substr(0, 12));
    for (const auto& entry : table) {
        if (StartsWith(lower, entry.word))
            return Severity{entry.kind, std::string_view(entry.word).size(), entry.word};
    }
    return std::nullopt;
}

// Linker complaints that carry no severity word but stop the link.
bool IsLinkFailure(std::string_view message) {
    static const char* const phrases[] = {
        "undefined reference", "multiple definition",    "relocation truncated",
        "cannot find",         "No such file",           "not recognized",
        "overlaps section",    "will not fit in region", "final link failed"};
    for (const char* phrase : phrases)
        if (message.find(phrase) != std::string_view::npos) return true;
    return false;
}

// "<file>:<line>[:<column>]: <message>", the leftmost such split. The file
// name is kept exactly as the GNU tool printed it.
struct Place {
    std::string_view file;
    std::string_view line;
    std::string_view message;
};

std::optional<Place> SplitPlace(std::string_view text) {
    for (std::size_t colon = text.find(':'); colon != std::string_view::npos;
         colon = text.find(':', colon + 1)) {
        if (colon == 0) continue;
        std::size_t i = colon + 1;
        const std::size_t lineBegin = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == lineBegin || i >= text.size() || text[i] != ':') continue;
        const std::size_t lineEnd = i;
        ++i;
        // Optional column.
        std::size_t j = i;
        while (j < text.size() && IsDigit(text[j])) ++j;
        if (j > i && j < text.size() && text[j] == ':') i = j + 1;
        if (i >= text.size() || text[i] != ' ') continue;
        return Place{text.substr(0, colon), text.substr(lineBegin, lineEnd - lineBegin),
                     text.substr(i + 1)};
    }
    return std::nullopt;
}

// Removes "<gnu program>: " from the start of a line; true when it was there.
bool StripProgram(std::string_view& line, const std::vector<std::string>& programs) {
    for (const std::string& program : programs) {
        if (line.size() > program.size() + 1 && StartsWith(line, program) &&
            line[program.size()] == ':' && line[program.size() + 1] == ' ') {
            line.remove_prefix(program.size() + 2);
            return true;
        }
    }
    return false;
}

// Lower-cases a leading severity word so every tool writes "error:".
std::string WithCanonicalSeverity(std::string_view message, const Severity& severity) {
    return std::string(severity.canonical) + std::string(message.substr(severity.length));
}

}  // namespace

RewrittenLine RewriteGnuLine(std::string_view line, std::string_view toolName,
                             const std::vector<std::string>& gnuPrograms) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    // Include chains ("In file included from a.c:3:", "   from b.h:2,") name a
    // place but are context for the diagnostic that follows.
    if (StartsWith(line, "In file included from ") || line.find_first_not_of(' ') != 0 ||
        line.empty()) {
        return {std::string(line), MessageKind::Other};
    }

    std::string_view body = line;
    const bool hadProgram = StripProgram(body, gnuPrograms);

    if (auto place = SplitPlace(body)) {
        std::string text = std::string(place->file) + "(" + std::string(place->line) + ") : ";
        if (auto severity = LeadingSeverity(place->message)) {
            text += WithCanonicalSeverity(place->message, *severity);
            return {text, severity->kind};
        }
        // The linker reports unresolved symbols at a source line without a
        // severity word; they are errors.
        text += "error: ";
        text += place->message;
        return {text, MessageKind::Error};
    }

    const std::string prefix = "** " + std::string(toolName) + ": ";
    if (auto severity = LeadingSeverity(body))
        return {prefix + WithCanonicalSeverity(body, *severity), severity->kind};

    // "<file>: Error: msg" and "<object>:(.text+0x8): undefined reference ...".
    const std::size_t errorWord = body.find(": Error: ");
    const std::size_t warningWord = body.find(": Warning: ");
    const std::size_t lowerError = body.find(": error: ");
    const std::size_t lowerWarning = body.find(": warning: ");
    if (errorWord != std::string_view::npos || lowerError != std::string_view::npos)
        return {prefix + std::string(body), MessageKind::Error};
    if (warningWord != std::string_view::npos || lowerWarning != std::string_view::npos)
        return {prefix + std::string(body), MessageKind::Warning};
    // GNU programs put their name only before messages, and context lines
    // ("a.obj: in function `main':") end in a colon; anything else they
    // prefix is a failure they describe.
    const bool contextLine = !body.empty() && body.back() == ':';
    if (IsLinkFailure(body) || (hadProgram && !contextLine))
        return {prefix + "error: " + std::string(body), MessageKind::Error};

    // Context ("a.obj: in function `main':", "main.c: In function 'f':").
    if (hadProgram) return {std::string(toolName) + ": " + std::string(body), MessageKind::Other};
    return {std::string(line), MessageKind::Other};
}

std::vector<RewrittenLine> RewriteGnuOutput(std::string_view output, std::string_view toolName,
                                            const std::vector<std::string>& gnuPrograms) {
    std::vector<RewrittenLine> lines;
    while (!output.empty()) {
        const std::size_t nl = output.find('\n');
        lines.push_back(RewriteGnuLine(output.substr(0, nl), toolName, gnuPrograms));
        if (nl == std::string_view::npos) break;
        output.remove_prefix(nl + 1);
    }
    return lines;
}

}  // namespace kobaru::tools

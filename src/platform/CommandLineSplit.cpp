/*
 * Splits command-line text into arguments and joins arguments back into text. SplitCommandLine
 * reads the program name by its simpler rule and hands the position where it stopped to
 * SplitArgumentsFrom, which SplitArguments uses from position 0. JoinArguments writes the quoting
 * that this scanner undoes, so a change to the rules of one needs the matching change in the
 * other.
 */
#include "platform/CommandLineSplit.h"

namespace kobaru {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Appends the arguments found from position i on.
void SplitArgumentsFrom(std::string_view text, std::size_t i, std::vector<std::string>& out) {
    const std::size_t n = text.size();
    for (;;) {
        while (i < n && IsBlank(text[i])) ++i;
        if (i >= n) return;
        // The argument exists from its first non-blank character on, even if it stays empty, which
        // is how "" yields an empty argument.
        std::string arg;
        bool inQuotes = false;
        while (i < n) {
            // Backslashes are counted first, since their meaning depends on whether a quote
            // follows. Three before a quote give one backslash and a literal quote; two give one
            // backslash and a quote that opens or closes.
            std::size_t backslashes = 0;
            while (i < n && text[i] == '\\') {
                ++backslashes;
                ++i;
            }
            if (i < n && text[i] == '"') {
                arg.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    arg += '"';
                    ++i;
                } else if (inQuotes && i + 1 < n && text[i + 1] == '"') {
                    // "" inside quotes: one literal quote, still quoted.
                    arg += '"';
                    i += 2;
                } else {
                    inQuotes = !inQuotes;
                    ++i;
                }
                continue;
            }
            arg.append(backslashes, '\\');
            // A blank inside quotes belongs to the argument. A quote left open is closed by the
            // end of the text.
            if (i >= n || (!inQuotes && IsBlank(text[i]))) break;
            arg += text[i++];
        }
        out.push_back(std::move(arg));
    }
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> out;
    std::string program;
    bool inQuotes = false;
    std::size_t i = 0;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && IsBlank(c)) {
            break;
        } else {
            program += c;
        }
    }
    // Here i stands at the blank that ended the name or at the end of the line; the scanner
    // accepts both.
    out.push_back(std::move(program));
    SplitArgumentsFrom(line, i, out);
    return out;
}

std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> out;
    SplitArgumentsFrom(text, 0, out);
    return out;
}

std::string JoinArguments(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& arg : args) {
        // An empty first argument has already written "", so the text is empty only before the
        // first argument.
        if (!text.empty()) text += ' ';
        // Backslashes need no doubling here, because no quote follows them in the joined text.
        if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) {
            text += arg;
            continue;
        }
        text += '"';
        std::size_t backslashes = 0;
        // For a backslash followed by a quote the count is 1, so 1 * 2 + 1 = 3 backslashes precede
        // the quote, and splitting turns them back into one backslash and a literal quote.
        for (const char c : arg) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            // Backslashes before a quote are doubled and the quote escaped;
            // elsewhere they stand for themselves.
            text.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
            backslashes = 0;
            text += c;
        }
        // Before the closing quote they are doubled too.
        text.append(backslashes * 2, '\\');
        text += '"';
    }
    return text;
}

}  // namespace kobaru

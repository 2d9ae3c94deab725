#include "diag/EditorArguments.h"

#include "platform/CommandLineSplit.h"
#include "text/Utf8.h"

namespace kobaru {

namespace {

// Stands for the file name while the parameter text is split. 0xFF never
// occurs in UTF-8 text and is neither a blank, a quote nor a backslash, so it
// cannot change how the text splits.
constexpr char kNameMark = '\xFF';

std::string_view UsableTemplate(std::string_view argTemplate) {
    return Utf8CutToBytes(argTemplate, kEditorTemplateLimit);
}

std::string Expand(std::string_view argTemplate, std::string_view fileName, int line,
                   bool mifesMode) {
    const std::string_view t = UsableTemplate(argTemplate);
    const std::string lineText = std::to_string(line < 0 ? 0 : line);
    std::string out;
    if (mifesMode) out += '"';
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '%') {
            out += t[i];
            continue;
        }
        if (i + 1 >= t.size()) break;  // a lone "%" at the end is dropped
        const char next = t[++i];
        if (next == 'F' || next == 'f') {
            if (mifesMode) {
                out += fileName;
            } else {
                out += '"';
                out += fileName;
                out += '"';
            }
        } else if (next == 'L' || next == 'l') {
            out += lineText;
        } else {
            out += '%';
            out += next;
        }
    }
    if (mifesMode) out += '"';
    return out;
}

}  // namespace

std::optional<std::string> ExpandEditorArguments(std::string_view argTemplate,
                                                 std::string_view fileName, int line,
                                                 bool mifesMode) {
    std::string params = Expand(argTemplate, fileName, line, mifesMode);
    if (params.size() > kEditorParametersLimit) return std::nullopt;
    return params;
}

std::optional<std::vector<std::string>> EditorArgumentList(std::string_view argTemplate,
                                                           std::string_view fileName, int line,
                                                           bool mifesMode) {
    if (!ExpandEditorArguments(argTemplate, fileName, line, mifesMode)) return std::nullopt;
    // A template carrying the mark byte itself is not text we can read safely.
    if (UsableTemplate(argTemplate).find(kNameMark) != std::string_view::npos) return std::nullopt;
    std::vector<std::string> args =
        SplitArguments(Expand(argTemplate, std::string_view(&kNameMark, 1), line, mifesMode));
    for (std::string& arg : args) {
        std::string filled;
        for (char c : arg) {
            if (c == kNameMark)
                filled += fileName;
            else
                filled += c;
        }
        arg = std::move(filled);
    }
    return args;
}

}  // namespace kobaru

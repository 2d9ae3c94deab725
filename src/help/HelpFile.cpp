#include "help/HelpFile.h"

#include <cerrno>
#include <cstring>

#include "help/HelpText.h"
#include "help/RtfReader.h"
#include "platform/FileSystem.h"
#include "text/Errors.h"
#include "text/PathRules.h"
#include "text/TextCodec.h"

namespace kobaru {

namespace {

[[noreturn]] void ThrowUnreadable(const std::string& path, int error) {
    throw KobaruError(path + " を読み込めません: " + std::strerror(error));
}

std::string ReadWholeFile(const std::string& path) {
    auto bytes = ReadFileContents(path);
    if (!bytes) ThrowUnreadable(path, errno);
    return std::move(*bytes);
}

// Help files written on other systems end their lines with CR LF or CR.
std::string UnifyLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

}  // namespace

std::string HelpFilePath(const std::string& executablePath) {
    return ChangeExtension(executablePath, ".txt");
}

void DisplayHelp(const std::string& executablePath, IHelpPane& pane, IUserPort& user) {
    const std::string path = HelpFilePath(executablePath);
    pane.Clear();
    if (FileExists(path)) {
        const std::string bytes = ReadWholeFile(path);
        if (IsRtfText(bytes))
            pane.ShowRichText(ReadRtf(bytes));
        else
            // A plain help file is in the system's code page, as the
            // settings file is (the ANSI code page on Windows).
            pane.ShowPlainText(UnifyLineBreaks(DecodeText(bytes, kSystemCodePage)));
    } else {
        pane.ShowPlainText(BuiltInHelpText());
    }
    user.Beep();
}

}  // namespace kobaru

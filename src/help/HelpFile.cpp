#include "help/HelpFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "help/HelpText.h"
#include "help/RtfReader.h"
#include "platform/FileSystem.h"
#include "text/Errors.h"
#include "text/PathRules.h"

namespace kobaru {

namespace {

[[noreturn]] void ThrowUnreadable(const std::string& path, int error) {
    throw KobaruError(path + " を読み込めません: " + std::strerror(error));
}

std::string ReadWholeFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowUnreadable(path, errno);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            close(fd);
            ThrowUnreadable(path, error);
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return bytes;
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
            pane.ShowPlainText(UnifyLineBreaks(bytes));
    } else {
        pane.ShowPlainText(BuiltInHelpText());
    }
    user.Beep();
}

}  // namespace kobaru

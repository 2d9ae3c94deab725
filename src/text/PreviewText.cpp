/*
 * Reads the head of a file and makes it displayable text in one forward pass. The loader asks for
 * one byte beyond the limit to learn whether the file goes on, and hands that answer to the
 * converter, which then drops or marks an unfinished last character.
 */
#include "text/PreviewText.h"

#include <filesystem>
#include <fstream>

#include "text/Errors.h"
#include "text/FilePath.h"
#include "text/Utf8.h"

namespace kobaru {

std::string MakePreviewText(std::string_view bytes, bool cut) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\0') {
            text += kUtf8Replacement;
            ++i;
        } else if (c == '\r') {
            text += '\n';
            // The bounds test covers a CR that is the last byte; CR LF is consumed as a pair and
            // gives one line end.
            i += (i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        } else {
            const int length = Utf8SequenceLength(bytes, i);
            if (length > 0) {
                text.append(bytes.substr(i, length));
                i += length;
            } else if (length < 0 && cut) {
                break;  // the rest of this character lies beyond the part read
            } else {
                text += kUtf8Replacement;
                ++i;
            }
        }
    }
    return text;
}

std::string LoadPreviewText(const std::string& path) {
    const auto failure = [&] { return KobaruError(path + " を読み込めません"); };
    // Only a regular file: a FIFO or a device could block or never end.
    const std::filesystem::path file = FilePathOf(path);
    std::error_code error;
    // The error_code overload returns false for a missing path instead of throwing its own
    // exception type.
    if (path.empty() || !std::filesystem::is_regular_file(file, error)) throw failure();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw failure();
    std::string bytes(kPreviewByteLimit + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets failbit as well as eofbit, so only bad() tells a real
    // read error.
    if (in.bad()) throw failure();
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    const bool cut = bytes.size() > kPreviewByteLimit;
    if (cut) bytes.resize(kPreviewByteLimit);
    return MakePreviewText(bytes, cut);
}

}  // namespace kobaru

#include "debugview/SourceFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "debugview/ShownText.h"
#include "text/FilePath.h"
#include "text/Utf8.h"

namespace kobaru {
namespace {

std::uintmax_t SizeOf(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(FilePathOf(path), error);
    return error ? 0 : size;
}

// Lines past kSourceLineChars end in "…" there. Most files have none and are
// passed through untouched.
QString WithLinesBounded(const QString& text) {
    const auto lineEnd = [&](qsizetype start) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        return end < 0 ? text.size() : end;
    };
    bool anyLong = false;
    for (qsizetype start = 0; start <= text.size() && !anyLong; start = lineEnd(start) + 1)
        anyLong = lineEnd(start) - start > kSourceLineChars;
    if (!anyLong) return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype start = 0; start <= text.size();) {
        const qsizetype end = lineEnd(start);
        out += Bounded(text.sliced(start, end - start), kSourceLineChars);
        if (end < text.size()) out += QLatin1Char('\n');
        start = end + 1;
    }
    return out;
}

}  // namespace

SourceFile ReadSourceFile(const std::string& path, std::size_t limit) {
    SourceFile file;
    file.path = path;
    file.modified = FileModifiedTime(path);
    file.size = SizeOf(path);
    if (!file.modified) return file;
    std::ifstream in(FilePathOf(path), std::ios::binary);
    if (!in) return file;
    // Up to one byte past the limit, which tells a cut; a small file does
    // not get a buffer of the limit's size.
    std::string bytes;
    char chunk[65536];
    while (bytes.size() <= limit && in) {
        const std::size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
        in.read(chunk, static_cast<std::streamsize>(want));
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return file;
    file.readable = true;

    std::string_view shown = bytes;
    if (shown.size() > limit) {
        file.cut = true;
        shown = Utf8CutToBytes(shown, limit);
        // Only whole lines, unless the head is one line.
        const std::size_t lastBreak = shown.rfind('\n');
        if (lastBreak != std::string_view::npos) shown = shown.substr(0, lastBreak + 1);
    }
    if (shown.ends_with('\n')) shown.remove_suffix(1);
    QString text = QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
    // A CR before the line feed belongs to the line break, not to the line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
    file.text = WithLinesBounded(text);
    file.lines = bytes.empty() ? 0 : static_cast<int>(file.text.count(QLatin1Char('\n'))) + 1;
    if (file.cut)
        file.text +=
            QStringLiteral("\n（ファイルが %1 MiB を超えるため、先頭だけを表示しています）")
                .arg(limit >> 20);
    return file;
}

bool ChangedOnDisk(const SourceFile& file) {
    const std::optional<FileTime> now = FileModifiedTime(file.path);
    if (now.has_value() != file.modified.has_value()) return true;
    if (!now) return false;
    return *now < *file.modified || *file.modified < *now || SizeOf(file.path) != file.size;
}

}  // namespace kobaru

#pragma once
// A source file as the source view shows it: read as UTF-8 (invalid bytes
// replaced), its lines counted as the debugger counts them (each ends at a
// line feed), bounded so that a huge file cannot stall the window.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/FileSystem.h"

namespace kobaru {

// The most of a file that is shown; a longer file shows its head and a note.
inline constexpr std::size_t kSourceBytes = std::size_t{4} << 20;
// The longest line shown whole; a longer line is cut (a generated table, a
// file that is no source at all).
inline constexpr qsizetype kSourceLineChars = 20000;

struct SourceFile {
    std::string path;
    bool readable = false;
    // Its lines joined by line feeds, without the last one's; when cut, a
    // note line follows them.
    QString text;
    int lines = 0;  // the file's own lines in text, the note not counted
    bool cut = false;
    // What the file was when read, to tell a later change.
    std::optional<FileTime> modified;
    std::uintmax_t size = 0;
};

SourceFile ReadSourceFile(const std::string& path, std::size_t limit = kSourceBytes);

// Whether the file on disk is no longer the one read (changed, removed or
// come into being since).
bool ChangedOnDisk(const SourceFile& file);

}  // namespace kobaru

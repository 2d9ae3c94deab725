#pragma once
// Subcommand files: further options for one tool, one per line. A line holds a
// keyword and its value, written "-include=dir", "include=dir" or "include dir";
// empty lines and lines beginning with ";" or "#" are skipped. A UTF-8 byte
// order mark at the start of the file (editors on Windows write one) is no
// part of the first line. Each entry keeps its line number so that a rejected
// one can be reported at its place.
//
// Our tools read these files, and so does the make that remakes only what
// changed: the linker's file names objects and libraries the link reads.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kobaru {

struct Subcommand {
    std::string keyword;  // lower case, without "-"
    std::string value;    // trimmed, "" when none
    int line = 0;         // counted from 1
};

std::vector<Subcommand> ParseSubcommands(std::string_view text);

// Reads and parses the file; nullopt when it cannot be read.
std::optional<std::vector<Subcommand>> ReadSubcommandFile(const std::string& path);

// Splits a value list at commas, trimming blanks and dropping empty items
// (blanks inside an item stay, so folders with blanks can be named).
std::vector<std::string> SplitList(std::string_view value);

// The file the linker reads for an object name: a name without extension
// is its ".obj".
std::string LinkerObjectFile(const std::string& name);

// The further files a linker subcommand file names, as written there (from
// the linker's folder): the objects of its "input" lines, then the libraries
// of its "library" lines.
std::vector<std::string> LinkerSubcommandInputs(const std::vector<Subcommand>& entries);

}  // namespace kobaru

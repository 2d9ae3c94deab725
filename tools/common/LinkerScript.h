#pragma once
// Section placement for lnk. A `start` subcommand names a group of sections
// placed one after the other from a hexadecimal address:
//   start P,C/8C010000
//   start D,B/8C080000
// The program's sections P, C, D and B collect the GNU sections .text,
// .rodata, .data and .bss (with common symbols); any other name collects the
// input sections of that name. Every placed section NAME gets the symbols
// __NAME_start and __NAME_end, so a start-up routine can clear B.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kobaru::tools {

struct SectionGroup {
    std::vector<std::string> sections;
    std::uint64_t address = 0;
};

// Parses the value of one `start` subcommand; nullopt with `error` set when
// it is malformed.
std::optional<SectionGroup> ParseStartValue(std::string_view value, std::string& error);

// The layout used when no `start` subcommand is given: P, C, D, B from 0x1000.
std::vector<SectionGroup> DefaultSectionLayout();

// The GNU linker script for the groups, in their order.
std::string LinkerScriptText(const std::vector<SectionGroup>& groups);

}  // namespace kobaru::tools

/*
 * Parses section placements and writes the linker script that carries them out. ParseStartValue
 * yields one SectionGroup per value; LinkerScriptText writes the groups, in the order given, as a
 * SECTIONS block followed by the heap symbol. Section names are checked while parsing and not
 * again when written, so a group built any other way must bring names the script can hold.
 */
#include "common/LinkerScript.h"

#include <cctype>
#include <cstdio>

#include "make/SubcommandFile.h"

namespace kobaru::tools {

namespace {

bool IsSectionName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        // A negative char is outside what std::isalnum accepts, hence the cast.
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '_' && c != '.' && c != '$') return false;
    }
    return true;
}

std::string InputPatterns(const std::string& name) {
    if (name == "P") return "*(.text .text.* P)";
    if (name == "C") return "*(.rodata .rodata.* C)";
    if (name == "D") return "*(.data .data.* D)";
    if (name == "B") return "*(.bss .bss.* B) *(COMMON)";
    return "*(" + name + ")";
}

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

std::optional<SectionGroup> ParseStartValue(std::string_view value, std::string& error) {
    // The last slash splits, so in a/b/1000 the name part is a/b, which IsSectionName then
    // refuses.
    const std::size_t slash = value.rfind('/');
    if (slash == std::string_view::npos) {
        error = "start needs sections and an address, as in start P,C/1000";
        return std::nullopt;
    }
    std::string_view address = value.substr(slash + 1);
    while (!address.empty() && address.front() == ' ') address.remove_prefix(1);
    while (!address.empty() && address.back() == ' ') address.remove_suffix(1);
    // A lone 0x keeps its prefix and fails at the x, which is no hexadecimal digit.
    if (address.size() > 2 && address[0] == '0' && (address[1] == 'x' || address[1] == 'X'))
        address.remove_prefix(2);
    SectionGroup group;
    // Eight digits at most keep the address within 32 bits, so the sum below cannot overflow.
    if (address.empty() || address.size() > 8) {
        error = "invalid address \"" + std::string(value.substr(slash + 1)) + "\"";
        return std::nullopt;
    }
    for (char c : address) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            error = "invalid address \"" + std::string(value.substr(slash + 1)) + "\"";
            return std::nullopt;
        }
        // For 1A the value goes 1, then 1 * 16 + 10 = 26.
        group.address = group.address * 16 +
                        static_cast<std::uint64_t>(std::isdigit(static_cast<unsigned char>(c))
                                                       ? c - '0'
                                                       : std::toupper(c) - 'A' + 10);
    }
    group.sections = SplitList(value.substr(0, slash));
    if (group.sections.empty()) {
        error = "start names no section";
        return std::nullopt;
    }
    for (const std::string& name : group.sections) {
        if (!IsSectionName(name)) {
            error = "invalid section name \"" + name + "\"";
            return std::nullopt;
        }
    }
    return group;
}

std::vector<SectionGroup> DefaultSectionLayout() { return {{{"P", "C", "D", "B"}, 0x1000}}; }

std::string LinkerScriptText(const std::vector<SectionGroup>& groups) {
    std::string text = "SECTIONS\n{\n";
    for (const SectionGroup& group : groups) {
        bool first = true;
        for (const std::string& name : group.sections) {
            // Only the group's first section gets the address; the others follow on. P,C/1000
            // gives "P 0x00001000 :" and then "C :".
            text += "  " + name + (first ? " " + Hex(group.address) : std::string()) + " :\n  {\n";
            text += "    __" + name + "_start = .;\n";
            text += "    " + InputPatterns(name) + "\n";
            text += "    __" + name + "_end = .;\n";
            text += "  }\n";
            first = false;
        }
    }
    text += "}\n";
    // Where the C library's memory allocation starts its heap (the C name
    // `end`): after the uninitialised data, else after the last section.
    bool hasB = false;
    // B counts wherever it stands, even if other sections come after it.
    for (const SectionGroup& group : groups)
        for (const std::string& name : group.sections) hasB = hasB || name == "B";
    // PROVIDE defines the symbol only if the program refers to it and does not define it itself.
    if (hasB)
        text += "PROVIDE(_end = __B_end);\n";
    else if (!groups.empty() && !groups.back().sections.empty())
        text += "PROVIDE(_end = __" + groups.back().sections.back() + "_end);\n";
    return text;
}

}  // namespace kobaru::tools

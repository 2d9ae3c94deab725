#include "common/CpuTypes.h"

#include <cctype>

namespace kobaru::tools {

namespace {

std::string Lower(std::string_view s) {
    std::string out;
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<std::string> AssemblerIsa(std::string_view cpu) {
    static const struct {
        const char* cpu;
        const char* isa;
    } table[] = {
        {"sh1", "sh"},     {"sh2", "sh2"},   {"sh2e", "sh2e"}, {"sh2a", "sh2a"},
        {"sh3", "sh3"},    {"sh3e", "sh3e"}, {"sh4", "sh4"},   {"sh4a", "sh4a"},
        {"sh2dsp", "sh-dsp"}, {"sh3dsp", "sh3-dsp"},
    };
    const std::string key = Lower(cpu);
    for (const auto& entry : table)
        if (key == entry.cpu) return std::string(entry.isa);
    return std::nullopt;
}

std::optional<std::vector<std::string>> CompilerCpuOptions(std::string_view cpu) {
    if (Lower(cpu) == "sh4") return std::vector<std::string>{"-m4"};
    return std::nullopt;
}

std::string CompilerCpuList() { return "sh4"; }

}  // namespace kobaru::tools

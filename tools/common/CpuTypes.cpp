#include "common/CpuTypes.h"

#include <bit>
#include <cctype>

namespace kobaru::tools {

namespace {

// Instruction groups. A type runs another type's code when it has every
// group of the other; the groups follow the GNU tools' own family tree.
enum : std::uint32_t {
    kSh1 = 1u << 0,   // the SH-1 base
    kSh2 = 1u << 1,   // SH-2 additions (mul.l, dt, braf, bsrf, bf/s, ...)
    kSh3 = 1u << 2,   // SH-3 additions (shad, shld, pref, ...)
    kMmu = 1u << 3,   // ldtlb
    kSh4 = 1u << 4,   // SH-4 additions beside the FPU (movca.l, ocbi, ...)
    kFpu = 1u << 5,   // single-precision floating point
    kDbl = 1u << 6,   // double-precision floating point
    kSh2a = 1u << 7,  // SH-2A additions
    kSh4a = 1u << 8,  // SH-4A additions
    kDsp = 1u << 9,   // the DSP unit
};

constexpr std::uint32_t kSh2Set = kSh1 | kSh2;
constexpr std::uint32_t kSh3Set = kSh2Set | kSh3 | kMmu;
constexpr std::uint32_t kSh4NoFpuSet = kSh3Set | kSh4;
constexpr std::uint32_t kSh4Set = kSh4NoFpuSet | kFpu | kDbl;

// The dialog's six types first: they are the compiler's, in rising order.
constexpr CpuType kTypes[] = {
    {"sh1", "sh", 0x01, kSh1, "-m1"},
    {"sh2", "sh2", 0x02, kSh2Set, "-m2"},
    {"sh2e", "sh2e", 0x0b, kSh2Set | kFpu, "-m2e"},
    {"sh3", "sh3", 0x03, kSh3Set, "-m3"},
    {"sh3e", "sh3e", 0x08, kSh3Set | kFpu, "-m3e"},
    {"sh4", "sh4", 0x09, kSh4Set, "-m4"},
    {"sh2a", "sh2a", 0x0d, kSh2Set | kSh2a | kFpu | kDbl, nullptr},
    {"sh4a", "sh4a", 0x0c, kSh4Set | kSh4a, nullptr},
    {"sh2dsp", "sh-dsp", 0x04, kSh2Set | kDsp, nullptr},
    {"sh3dsp", "sh3-dsp", 0x05, kSh3Set | kDsp, nullptr},
    // Types only objects from elsewhere carry: -cpu= does not offer them.
    {"sh4al-dsp", nullptr, 0x06, kSh4NoFpuSet | kSh4a | kDsp, nullptr},
    {"sh4-nofpu", nullptr, 0x10, kSh4NoFpuSet, nullptr},
    {"sh4a-nofpu", nullptr, 0x11, kSh4NoFpuSet | kSh4a, nullptr},
    {"sh4-nommu-nofpu", nullptr, 0x12, kSh4NoFpuSet & ~kMmu, nullptr},
    {"sh2a-nofpu", nullptr, 0x13, kSh2Set | kSh2a, nullptr},
    {"sh3-nommu", nullptr, 0x14, kSh3Set & ~kMmu, nullptr},
};

constexpr std::uint32_t kElfMachineMask = 0x1f;

std::string Lower(std::string_view s) {
    std::string out;
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const CpuType* FindCpuType(std::string_view name) {
    const std::string key = Lower(name);
    for (const CpuType& type : kTypes)
        if (type.isa && key == type.name) return &type;
    return nullptr;
}

const CpuType* CpuTypeOfElfFlags(std::uint32_t flags) {
    for (const CpuType& type : kTypes)
        if ((flags & kElfMachineMask) == type.elfFlag) return &type;
    return nullptr;
}

bool RunsCodeOf(const CpuType& cpu, const CpuType& code) {
    return (cpu.features & code.features) == code.features;
}

const CpuType* LibraryCpuFor(const CpuType& program) {
    const CpuType* best = nullptr;
    for (const CpuType& type : kTypes) {
        if (!type.compilerOption || !RunsCodeOf(program, type)) continue;
        if (!best || std::popcount(type.features) > std::popcount(best->features)) best = &type;
    }
    return best;
}

std::string CompilerCpuList() {
    std::string names;
    const CpuType* last = nullptr;
    for (const CpuType& type : kTypes) {
        if (!type.compilerOption) continue;
        if (last) names += names.empty() ? last->name : std::string(", ") + last->name;
        last = &type;
    }
    return last ? names + " or " + last->name : names;
}

}  // namespace kobaru::tools

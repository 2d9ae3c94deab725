#pragma once
// The target of a program, judged from its objects before they are linked:
// one byte order for all, and a CPU type, one of theirs, that runs the code of
// every other. A mix is refused with one message instead of being linked.
#include <optional>
#include <string>
#include <vector>

#include "common/CpuTypes.h"
#include "common/ElfHeader.h"

namespace kobaru::tools {

struct ObjectTarget {
    std::string name;              // as the messages name the object
    std::optional<ElfTarget> elf;  // nullopt when it is no ELF file
};

struct ProgramTarget {
    ByteOrder order = ByteOrder::Big;  // big-endian when no object says otherwise
    const CpuType* cpu = nullptr;      // nullptr when no SuperH object names a known type
};

// Files that are not ELF and objects for an unknown type take no part; the
// linker judges them itself. nullopt with `error` set for a mix.
std::optional<ProgramTarget> ProgramTargetOf(const std::vector<ObjectTarget>& objects,
                                             std::string& error);

}  // namespace kobaru::tools

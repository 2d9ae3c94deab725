#include "common/ProgramTarget.h"

namespace kobaru::tools {

namespace {

const char* OrderName(ByteOrder order) {
    return order == ByteOrder::Big ? "big-endian" : "little-endian";
}

struct TypedObject {
    const ObjectTarget* object;
    const CpuType* cpu;
};

}  // namespace

std::optional<ProgramTarget> ProgramTargetOf(const std::vector<ObjectTarget>& objects,
                                             std::string& error) {
    ProgramTarget program;
    const ObjectTarget* first = nullptr;
    std::vector<TypedObject> typed;
    for (const ObjectTarget& object : objects) {
        if (!object.elf) continue;
        if (!first) {
            first = &object;
            program.order = object.elf->order;
        } else if (object.elf->order != program.order) {
            error = std::string("cannot link ") + OrderName(program.order) + " \"" + first->name +
                    "\" with " + OrderName(object.elf->order) + " \"" + object.name + "\"";
            return std::nullopt;
        }
        if (object.elf->machine != kElfMachineSuperH) continue;
        if (const CpuType* cpu = CpuTypeOfElfFlags(object.elf->flags))
            typed.push_back({&object, cpu});
    }

    // The program's type is the one of its objects' types that runs all the
    // others; SH-1 code goes into an SH-2 program, SH-2E and SH-3 code do not
    // mix (neither runs the other's, and no object asked for an SH-3E).
    for (const TypedObject& candidate : typed) {
        bool runsAll = true;
        for (const TypedObject& other : typed)
            runsAll = runsAll && RunsCodeOf(*candidate.cpu, *other.cpu);
        if (runsAll) {
            program.cpu = candidate.cpu;
            return program;
        }
    }
    for (std::size_t i = 0; i < typed.size(); ++i) {
        for (std::size_t j = i + 1; j < typed.size(); ++j) {
            const TypedObject& a = typed[i];
            const TypedObject& b = typed[j];
            if (RunsCodeOf(*a.cpu, *b.cpu) || RunsCodeOf(*b.cpu, *a.cpu)) continue;
            error = "cannot link \"" + a.object->name + "\" (" + a.cpu->name + ") with \"" +
                    b.object->name + "\" (" + b.cpu->name +
                    "): neither CPU type runs the other's code";
            return std::nullopt;
        }
    }
    return program;  // no typed object at all
}

}  // namespace kobaru::tools

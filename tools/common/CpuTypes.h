#pragma once
// The SuperH CPU types the tools know: what each means to the GNU assembler,
// to the compiler and in an object's ELF machine flags, and which types run
// the code of which.
#include <cstdint>
#include <string>
#include <string_view>

namespace kobaru::tools {

struct CpuType {
    const char* name;            // as after -cpu= ("sh2"), or the GNU name of a
                                 // type only foreign objects carry ("sh4-nofpu")
    const char* isa;             // the assembler's --isa=, nullptr when -cpu= refuses it
    std::uint32_t elfFlag;       // e_flags & 0x1f of an object for this type
    std::uint32_t features;      // the instruction groups it has (CpuTypes.cpp)
    const char* compilerOption;  // the full compiler's option ("-m2"), nullptr when
                                 // the compiler offers no code and libgcc for it
};

// The type named after -cpu= (letter case does not matter); nullptr when
// neither the assembler nor the compiler knows it.
const CpuType* FindCpuType(std::string_view name);

// The type an object's ELF e_flags name; nullptr for an unknown value.
const CpuType* CpuTypeOfElfFlags(std::uint32_t flags);

// True when a CPU of type `cpu` runs code made for `code`.
bool RunsCodeOf(const CpuType& cpu, const CpuType& code);

// The type whose libgcc serves a program for `program`: the richest type the
// compiler makes code for among those `program` runs; nullptr when none.
const CpuType* LibraryCpuFor(const CpuType& program);

// The types the full compiler makes code for, for messages
// ("sh1, sh2, sh2e, sh3, sh3e or sh4").
std::string CompilerCpuList();

}  // namespace kobaru::tools

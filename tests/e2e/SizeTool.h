#pragma once
// A linked program's size as binutils' sh-elf-size reports it, to check our
// own reading against: in its Berkeley form, "text" is code and constants
// (our ROM), "data" and "bss" initialised and uninitialised data (our RAM).
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "common/ChildProcess.h"

namespace kobaru::testing {

// "ROM <text> バイト<between>RAM <data + bss> バイト"; "" (and a failure)
// when sh-elf-size cannot tell.
inline std::string SizeToolText(const std::string& program, const std::string& between) {
    const auto tool = tools::FindProgram("sh-elf-size");
    if (!tool) {
        ADD_FAILURE() << "sh-elf-size is not installed";
        return "";
    }
    const tools::ChildResult result = tools::RunChild(*tool, {program});
    // "   text\t   data\t    bss\t    dec\t    hex\tfilename", then the numbers.
    std::istringstream in(result.output);
    std::string heading;
    std::getline(in, heading);
    unsigned long long text = 0, data = 0, bss = 0;
    if (!result.Succeeded() || !(in >> text >> data >> bss)) {
        ADD_FAILURE() << "sh-elf-size " << program << ": " << result.output;
        return "";
    }
    return "ROM " + std::to_string(text) + " バイト" + between + "RAM " +
           std::to_string(data + bss) + " バイト";
}

}  // namespace kobaru::testing

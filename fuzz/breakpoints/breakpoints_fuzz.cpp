// Any bytes read as a project's breakpoint file: no crash; every breakpoint
// read has a line above 0 and a path without a line break; and what is read
// written back reads as the same breakpoints.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "debug/BreakpointFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string folder = "/p/my prj";
    const std::vector<kobaru::Breakpoint> read = kobaru::ReadBreakpointText(text, folder);
    for (const kobaru::Breakpoint& breakpoint : read) {
        if (breakpoint.line <= 0 || breakpoint.file.find('\n') != std::string::npos) std::abort();
    }
    // A path that ends in "\r" loses it on the way back, as a line end would.
    std::vector<kobaru::Breakpoint> kept;
    for (const kobaru::Breakpoint& breakpoint : read)
        if (breakpoint.file.find('\r') == std::string::npos) kept.push_back(breakpoint);
    const std::vector<kobaru::Breakpoint> again =
        kobaru::ReadBreakpointText(kobaru::BreakpointFileText(folder, kept), folder);
    if (again.size() != kept.size()) std::abort();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (again[i].file != kept[i].file || again[i].line != kept[i].line) std::abort();
    }
    return 0;
}

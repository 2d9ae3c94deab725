#pragma once
// The program's path texts are UTF-8. The standard library's file system
// paths take narrow texts in the system's own encoding, which on Windows is
// the ANSI code page, not UTF-8: every path goes through these two.
#include <filesystem>
#include <string>
#include <string_view>

namespace kobaru {

inline std::filesystem::path FilePathOf(std::string_view utf8) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#else
    return std::filesystem::path(std::string(utf8));
#endif
}

inline std::string TextOfFilePath(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
#else
    return path.string();
#endif
}

}  // namespace kobaru

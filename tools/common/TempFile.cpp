#include "common/TempFile.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

namespace kobaru::tools {

std::string TemporaryFolder(const std::string& shcTmp) {
    std::error_code ec;
    if (!shcTmp.empty() && std::filesystem::is_directory(shcTmp, ec)) return shcTmp;
    return std::filesystem::temp_directory_path(ec).string();
}

TempFile::TempFile(const std::string& folder, const std::string& suffix) {
    std::string pattern = folder + "/kobaru-XXXXXX" + suffix;
    const int fd = mkstemps(pattern.data(), static_cast<int>(suffix.size()));
    if (fd >= 0) {
        close(fd);
        path_ = pattern;
    }
}

TempFile::~TempFile() {
    if (!path_.empty()) unlink(path_.c_str());
}

}  // namespace kobaru::tools

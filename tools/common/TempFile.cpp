#include "common/TempFile.h"

#include <filesystem>

#include "platform/FileSystem.h"

namespace kobaru::tools {

std::string TemporaryFolder(const std::string& shcTmp) {
    std::error_code ec;
    if (!shcTmp.empty() && std::filesystem::is_directory(shcTmp, ec)) return shcTmp;
    return std::filesystem::temp_directory_path(ec).string();
}

TempFile::TempFile(const std::string& folder, const std::string& suffix)
    : path_(CreateUniqueFile(folder, "kobaru-", suffix)) {}

TempFile::~TempFile() {
    if (!path_.empty()) RemoveFile(path_);
}

}  // namespace kobaru::tools

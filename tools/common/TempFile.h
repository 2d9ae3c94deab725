#pragma once
// A uniquely named temporary file that is removed when it goes out of scope.
// It is made in SHC_TMP when that names a folder, as the tool environment
// promises, else in the system's temporary folder.
#include <string>

namespace kobaru::tools {

// The folder for temporary files: `shcTmp` when it is an existing folder.
std::string TemporaryFolder(const std::string& shcTmp);

class TempFile {
public:
    // Creates an empty file "<folder>/kobaru-XXXXXX<suffix>"; path() is ""
    // when that fails.
    TempFile(const std::string& folder, const std::string& suffix);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace kobaru::tools

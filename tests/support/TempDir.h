#pragma once
// A real temporary folder for a test, removed with everything in it at the end.
#include <filesystem>
#include <string>

namespace kobaru::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Path of a name inside the folder, as text; "/" in the name becomes the
    // system's separator.
    std::string file(const std::string& name) const {
        return (path_ / name).make_preferred().string();
    }
    // Writes bytes to a file inside the folder and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;
    // Reads a whole file as bytes.
    static std::string read(const std::string& path);

private:
    std::filesystem::path path_;
};

}  // namespace kobaru::testing

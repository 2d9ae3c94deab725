/*
 * Creates temporary files whose names carry their owner's process id, and uses that id to delete
 * files left by processes that are gone. The first file made in a folder triggers the sweep there,
 * before the new file is created. TempFilePrefix writes the name form that TempFileOwner reads
 * back, so the two must change together.
 */
#include "common/TempFile.h"

#include <filesystem>
#include <limits>
#include <mutex>
#include <set>

#include "platform/FileSystem.h"
#include "platform/ProcessIds.h"

namespace kobaru::tools {

namespace {

constexpr const char* kNameStart = "kobaru-";

// The abandoned files of a folder are looked for once per process.
bool FirstTimeIn(const std::string& folder) {
    static std::mutex mutex;
    static std::set<std::string> seen;
    const std::lock_guard<std::mutex> lock(mutex);
    return seen.insert(folder).second;
}

std::string NewFileIn(const std::string& folder, const std::string& suffix) {
    if (FirstTimeIn(folder)) RemoveAbandonedTempFiles(folder);
    return CreateUniqueFile(folder, TempFilePrefix(OwnProcessId()), suffix);
}

}  // namespace

std::string TemporaryFolder(const std::string& shcTmp) {
    std::error_code ec;
    // The error_code overloads keep a bad path from throwing. If the system has no usable folder
    // either, the result is "".
    if (!shcTmp.empty() && std::filesystem::is_directory(shcTmp, ec)) return shcTmp;
    return std::filesystem::temp_directory_path(ec).string();
}

std::string TempFilePrefix(unsigned long processId) {
    return kNameStart + std::to_string(processId) + "-";
}

unsigned long TempFileOwner(const std::string& name) {
    const std::string start = kNameStart;
    if (name.compare(0, start.size(), start) != 0) return 0;
    unsigned long id = 0;
    std::size_t i = start.size();
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
        const unsigned long digit = static_cast<unsigned long>(name[i] - '0');
        // Tests before multiplying, as unsigned overflow would wrap to another process's id. With
        // a 32-bit maximum of 4294967295, 429496729 may still take the digit 5 but not 6.
        if (id > (std::numeric_limits<unsigned long>::max() - digit) / 10) return 0;
        id = id * 10 + digit;
    }
    const bool digits = i > start.size();
    // "kobaru-12-a" gives 12, while "kobaru-12-" and "kobaru--a" give 0.
    return digits && i + 1 < name.size() && name[i] == '-' ? id : 0;
}

void RemoveAbandonedTempFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const unsigned long own = OwnProcessId();
    // A folder that cannot be read, or fails midway, just ends the sweep.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const unsigned long owner = TempFileOwner(it->path().filename().string());
        // Our own files may be in use by other objects of this process, and a possibly running
        // owner keeps its files too.
        if (owner == 0 || owner == own || ProcessMayRun(owner)) continue;
        std::error_code kind;
        if (it->is_regular_file(kind)) RemoveFile(it->path().string());
    }
}

// Members are built in declaration order, so path_ is ready when onStop_ receives it; keep path_
// declared first.
TempFile::TempFile(const std::string& folder, const std::string& suffix)
    : path_(NewFileIn(folder, suffix)), onStop_(path_) {}

TempFile::~TempFile() {
    if (!path_.empty()) RemoveFile(path_);
}

}  // namespace kobaru::tools

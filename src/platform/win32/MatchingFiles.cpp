#include "platform/MatchingFiles.h"

#include <optional>
#include <set>
#include <utility>

#include "platform/win32/WideText.h"
#include "text/PathRules.h"
#include "text/TextRules.h"

namespace kobaru {

namespace {

using FileIdentity = std::pair<DWORD, unsigned long long>;  // volume, file index

// The identity of the object at path: the entry itself when `followLinks` is
// off, else what a link leads to.
std::optional<FileIdentity> IdentityOf(const std::string& path, bool followLinks) {
    const DWORD flags =
        FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    const UniqueHandle file(::CreateFileW(WideOf(path).c_str(), 0,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, flags, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file.valid() || !::GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
    return FileIdentity{
        info.dwVolumeSerialNumber,
        (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::string InFolder(const std::string& folder, const std::string& name) {
    return JoinWithSeparatorIfNeeded(folder, name, PathStyle::Windows);
}

// The objects the kept paths name: the entry itself and, for a link, what it
// leads to.
std::set<FileIdentity> IdentitiesOf(const std::string& folder,
                                    const std::vector<std::string>& keep) {
    std::set<FileIdentity> ids;
    auto add = [&](const std::string& path) {
        for (const bool follow : {false, true})
            if (const auto id = IdentityOf(path, follow)) ids.insert(*id);
    };
    for (const std::string& path : keep) {
        if (path.empty()) continue;
        add(path);
        const bool absolute =
            path.front() == '\\' || path.front() == '/' || (path.size() >= 2 && path[1] == ':');
        if (!absolute) add(InFolder(folder, path));
    }
    return ids;
}

// A link goes; a regular file only when it is not read-only, which holds
// for a privileged user too.
bool Deletable(DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    return (attributes &
            (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

}  // namespace

int DeleteMatchingFiles(const std::string& folder, const std::string& pattern,
                        const std::vector<std::string>& keep) {
    const std::string wantedExt = ExtensionPart(pattern, PathStyle::Windows);
    // Names first, deletions after: removing entries while the folder is
    // being read may make the reading skip or repeat entries.
    std::vector<std::pair<std::string, DWORD>> entries;
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW(WideOf(InFolder(folder, "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do {
        const std::string name = Utf8Of(found.cFileName);
        if (name == "." || name == "..") continue;
        if (EqualsNoCase(ExtensionPart(name, PathStyle::Windows), wantedExt))
            entries.emplace_back(name, found.dwFileAttributes);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);

    const std::set<FileIdentity> kept = IdentitiesOf(folder, keep);
    int deleted = 0;
    for (const auto& [name, attributes] : entries) {
        const std::string path = InFolder(folder, name);
        if (!kept.empty()) {
            const auto id = IdentityOf(path, false);
            if (id && kept.count(*id) != 0) continue;
        }
        if (Deletable(attributes) && ::DeleteFileW(WideOf(path).c_str())) ++deleted;
    }
    return deleted;
}

}  // namespace kobaru

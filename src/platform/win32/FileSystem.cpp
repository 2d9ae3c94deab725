/*
 * Carries out file operations through the wide Win32 calls, converting paths and names on the way
 * in and out. Most failures come back as a plain result, but ReplaceFileContents throws, and
 * ReadFileContents also sets errno. A save normally writes, flushes and closes a temporary file in
 * the target's folder, then renames it over the target, so the old contents stay until the new
 * ones are complete. Temporary names carry the process id of their maker, which lets a later save
 * of the same file remove what a killed one left.
 */
#include "platform/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <random>

#include "platform/TempNames.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Wildcard.h"
#include "text/Errors.h"

namespace kobaru {

namespace {

// The attributes of what path names, following links; nullopt when nothing
// is there.
std::optional<DWORD> AttributesOf(const std::string& path) {
    if (path.empty()) return std::nullopt;
    const DWORD attributes = ::GetFileAttributesW(WideOf(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return attributes;
}

bool IsFolder(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

std::size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }

// The separator stays when it is the root: "C:\a.txt" gives "C:\", because "C:" alone would mean
// the current folder of that drive. "C:\d\a.txt" gives "C:\d", and a bare name gives ".".
std::string ParentFolderOf(const std::string& path) {
    const std::size_t at = LastSeparator(path);
    if (at == std::string::npos) return ".";
    if (at == 0 || (at == 2 && path[1] == ':')) return path.substr(0, at + 1);
    return path.substr(0, at);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t at = LastSeparator(path);
    return at == std::string::npos ? path : path.substr(at + 1);
}

// Nothing is put after a colon: "C:" and "a" give "C:a", still relative to the drive's current
// folder.
std::string JoinFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    const char last = folder.back();
    return folder + (last == '\\' || last == '/' || last == ':' ? "" : "\\") + name;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile counts in 32 bits, so longer contents go in pieces of at most 1 GiB.
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        // A success that wrote nothing counts as a failure, or the loop would never end.
        if (!::WriteFile(file, bytes.data(), ask, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

bool ProcessRuns(DWORD pid) {
    const UniqueHandle process(::OpenProcess(SYNCHRONIZE, FALSE, pid));
    // A process we are not allowed to open does exist, so a refusal counts as running.
    if (!process.valid()) return ::GetLastError() == ERROR_ACCESS_DENIED;
    // An ended process can still be opened while someone holds a handle to it, but it is signalled
    // then, and the zero wait does not time out.
    return ::WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

// Removes what earlier saves of base left behind when they were killed: ours
// by name, made by a process that no longer runs.
void RemoveStaleTemps(const std::string& folder, const std::string& base,
                      const std::string& ourTemp) {
    const std::string prefix = TempPrefix(base);
    WIN32_FIND_DATAW found;
    const HANDLE search =
        ::FindFirstFileW(WideOf(JoinFolder(folder, prefix + "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    // Names are gathered first and deleted after the search is closed, so the folder does not
    // change under the search.
    std::vector<std::string> stale;
    do {
        const std::string name = Utf8Of(found.cFileName);
        // The system's search ignores case and also matches short 8.3 names, so the prefix is
        // compared again exactly.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name == BaseNameOf(ourTemp) || IsFolder(found.dwFileAttributes)) continue;
        const auto owner = static_cast<DWORD>(
            TempOwner(std::string_view(name).substr(prefix.size()), 0xFFFFFFFFul));
        // Files of our own process stay, as another thread may be in the middle of a save. A
        // process id that has been reused only keeps a stale file longer.
        if (owner == 0 || owner == ::GetCurrentProcessId() || ProcessRuns(owner)) continue;
        stale.push_back(name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    for (const std::string& name : stale) ::DeleteFileW(WideOf(JoinFolder(folder, name)).c_str());
}

// Opens a fresh file beside the target that no one else is using.
UniqueHandle CreateSiblingTemp(const std::string& folder, const std::string& base,
                               std::string& tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = JoinFolder(folder, NewTempName(base, ::GetCurrentProcessId()));
        // CREATE_NEW tests for the name and takes it in one step, and the share mode 0 keeps
        // others from opening the file while it is written.
        UniqueHandle file(::CreateFileW(WideOf(tempPath).c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        // Only a name already in use is worth another try; any other error goes back to the caller
        // as an invalid handle.
        if (file.valid() || ::GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return UniqueHandle();
}

bool WriteInPlace(const std::string& target, std::string_view bytes) {
    // TRUNCATE_EXISTING empties the target at once and never creates it, so the old contents are
    // gone before the first write.
    UniqueHandle file(::CreateFileW(WideOf(target).c_str(), GENERIC_WRITE, 0, nullptr,
                                    TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    const bool ok = WriteAll(file.get(), bytes) && ::FlushFileBuffers(file.get());
    // The close stands first so that it runs even after a failed write.
    return ::CloseHandle(file.release()) && ok;
}

}  // namespace

bool FileExists(const std::string& path) {
    const std::optional<DWORD> attributes = AttributesOf(path);
    return attributes && !IsFolder(*attributes);
}

bool FolderExists(const std::string& path) {
    const std::optional<DWORD> attributes = AttributesOf(path);
    return attributes && IsFolder(*attributes);
}

bool RemoveFile(const std::string& path) {
    return !path.empty() && ::DeleteFileW(WideOf(path).c_str()) != 0;
}

// The file is left behind empty and closed, which reserves the name; the caller opens it again by
// the path returned. An empty string means failure.
std::string CreateUniqueFile(const std::string& folder, const std::string& prefix,
                             const std::string& suffix) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        // The size of kLetters includes its closing zero, so the index runs from 0 to 61.
        for (int i = 0; i < 6; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
        const std::string path = JoinFolder(folder, name + suffix);
        const UniqueHandle file(::CreateFileW(WideOf(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file.valid()) return path;
        if (::GetLastError() != ERROR_FILE_EXISTS) return {};
    }
    return {};
}

bool RenameOver(const std::string& from, const std::string& to) {
    // Without MOVEFILE_COPY_ALLOWED, moving a file to another volume fails instead of turning into
    // a copy.
    return ::MoveFileExW(WideOf(from).c_str(), WideOf(to).c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

bool MakeFolder(const std::string& path) {
    // Makes the last level only: a missing parent gives false, and so does a folder that already
    // exists.
    return !path.empty() && ::CreateDirectoryW(WideOf(path).c_str(), nullptr) != 0;
}

std::optional<FileTime> FileModifiedTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.empty() ||
        !::GetFileAttributesExW(WideOf(path).c_str(), GetFileExInfoStandard, &data) ||
        IsFolder(data.dwFileAttributes))
        return std::nullopt;
    // Counted in 100 ns steps since 1601.
    const unsigned long long ticks =
        (static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime) << 32) |
        data.ftLastWriteTime.dwLowDateTime;
    // Ten million ticks make a second: 25000003 ticks give 2 seconds and 5000003 * 100 = 500000300
    // nanoseconds. The seconds still count from 1601.
    return FileTime{static_cast<long long>(ticks / 10000000),
                    static_cast<long long>(ticks % 10000000) * 100};
}

bool SetCurrentFolder(const std::string& path) {
    return !path.empty() && ::SetCurrentDirectoryW(WideOf(path).c_str()) != 0;
}

std::string CurrentFolder() {
    // Without a buffer the call returns the size including the closing zero, while the second call
    // returns the length without it: 4, then 3 for "C:\". If another thread moves to a longer
    // folder in between, got is not below n and the result is empty.
    const DWORD n = ::GetCurrentDirectoryW(0, nullptr);
    if (n == 0) return {};
    std::wstring buffer(n, L'\0');
    const DWORD got = ::GetCurrentDirectoryW(n, buffer.data());
    if (got == 0 || got >= n) return {};
    buffer.resize(got);
    return Utf8Of(buffer);
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    // Everything is asked for and WildcardMatches does the choosing, so the system's own wildcard
    // rules play no part.
    const HANDLE search = ::FindFirstFileW(WideOf(JoinFolder(folder, "*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = Utf8Of(found.cFileName);
        // The dot test leaves out hidden names in the Unix manner.
        if (name.empty() || name[0] == '.' || IsFolder(found.dwFileAttributes)) continue;
        if (!WildcardMatches(pattern, name)) continue;
        names.push_back(name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    // The system promises no order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string AbsolutePath(const std::string& path) {
    // The path is worked out from its text and the current folder, so it need not exist. On
    // failure it is returned as it came.
    const std::wstring wide = WideOf(path.empty() ? "." : path);
    const DWORD n = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::wstring full(n, L'\0');
    const DWORD got = ::GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
    if (got == 0 || got >= n) return path;
    full.resize(got);
    return Utf8Of(full);
}

std::string ExecutablePath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        // A path that was cut fills the whole buffer, so only a smaller n is complete. The buffer
        // doubles from 260 up to 33280, beyond the longest path Windows knows, before giving up.
        if (n < buffer.size()) {
            buffer.resize(n);
            return Utf8Of(buffer);
        }
        if (buffer.size() > 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

// An empty file gives an empty string, not nullopt. On failure errno tells why, and missing
// becomes true only when the error maps to ENOENT.
std::optional<std::string> ReadFileContents(const std::string& path, bool* missing) {
    if (missing) *missing = false;
    const auto fail = [&](DWORD error) -> std::optional<std::string> {
        errno = ErrnoOf(error);
        if (missing) *missing = errno == ENOENT;
        return std::nullopt;
    };
    if (path.empty()) return fail(ERROR_FILE_NOT_FOUND);
    // Tested before opening, since CreateFileW without backup semantics refuses a folder with
    // access denied, which would hide the real reason.
    if (const std::optional<DWORD> attributes = AttributesOf(path);
        attributes && IsFolder(*attributes)) {
        errno = EISDIR;
        return std::nullopt;
    }
    // Sharing everything lets us read a file that others have open for writing, and lets them
    // rename or delete it meanwhile.
    const UniqueHandle file(::CreateFileW(WideOf(path).c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return fail(::GetLastError());
    // A pipe or a device could block or never end.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        errno = EINVAL;
        return std::nullopt;
    }
    std::string bytes;
    LARGE_INTEGER size;
    // The size only saves reallocations; the loop reads to the actual end, even if the file grows
    // or shrinks meanwhile.
    if (::GetFileSizeEx(file.get(), &size)) bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), chunk, sizeof chunk, &got, nullptr))
            return fail(::GetLastError());
        if (got == 0) break;
        bytes.append(chunk, got);
    }
    return bytes;
}

void ReplaceFileContents(const std::string& path, std::string_view bytes) {
    if (path.empty()) throw WriteError(path);
    const std::optional<DWORD> old = AttributesOf(path);
    if (old && (IsFolder(*old) || (*old & FILE_ATTRIBUTE_READONLY) != 0)) throw WriteError(path);
    // GetLastError still speaks of the lookup in AttributesOf, so no other Win32 call may come
    // between. Any error but "not found" leaves open whether a target is there.
    if (!old && ::GetLastError() != ERROR_FILE_NOT_FOUND) throw WriteError(path);

    const std::string folder = ParentFolderOf(path);
    if (!FolderExists(folder)) throw WriteError(path);

    std::string tempPath;
    UniqueHandle temp = CreateSiblingTemp(folder, BaseNameOf(path), tempPath);
    if (!temp.valid()) {
        // The folder refuses a file beside the target, but the target itself
        // may be written: then in place, which is not atomic but saves.
        if (!old || !WriteInPlace(path, bytes)) throw WriteError(path);
        return;
    }
    // Our own temporary file exists by now, so its path is passed along to be spared.
    RemoveStaleTemps(folder, BaseNameOf(path), tempPath);

    bool ok = WriteAll(temp.get(), bytes) && ::FlushFileBuffers(temp.get());
    // Closed before the rename, because a file opened without sharing cannot be moved while its
    // handle is open.
    ok = ::CloseHandle(temp.release()) && ok;
    // MOVEFILE_WRITE_THROUGH holds the return back until the move has reached the disk.
    if (!ok || !::MoveFileExW(WideOf(tempPath).c_str(), WideOf(path).c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(WideOf(tempPath).c_str());
        throw WriteError(path);
    }
}

}  // namespace kobaru

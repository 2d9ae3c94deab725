#pragma once
// An INI file on disk: read once when opened, changed in memory, written back
// by Save in one atomic replace. A failed save raises WriteError
// ("<path> に書き込めません") and leaves the file as it was, so a save is all
// or nothing: no key of a failed save reaches the file.
#include <string>
#include <string_view>

#include "settings/IniDocument.h"

namespace kobaru {

class IniFile {
public:
    // Reads the file; a missing, unreadable or non-regular file reads as
    // empty, so every key gives its default.
    explicit IniFile(std::string path, CodePage codePage = kSystemCodePage);

    const std::string& Path() const { return path_; }
    const IniDocument& Document() const { return document_; }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const {
        return document_.ReadString(section, key, defaultValue);
    }
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
        return document_.ReadInteger(section, key, defaultValue);
    }
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
        return document_.ReadBool(section, key, defaultValue);
    }

    // Changes the text in memory. A value that cannot be stored in one line
    // (it holds CR or LF) raises WriteError for this file.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    void RemoveKey(std::string_view section, std::string_view key) {
        document_.RemoveKey(section, key);
    }

    // Writes the text back; creates the file when it did not exist. An
    // existing file that could not be read is not overwritten (its other
    // lines would be lost): that is a WriteError too.
    void Save() const;

private:
    std::string path_;
    IniDocument document_;
    bool unreadable_ = false;
};

}  // namespace kobaru

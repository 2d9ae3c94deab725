/*
 * Loads the file once into document_, lets changes gather there and writes the whole text back in
 * Save.
 */
#include "settings/IniFile.h"

#include <stdexcept>

#include "platform/FileSystem.h"
#include "text/Errors.h"

namespace kobaru {

IniFile::IniFile(std::string path, CodePage codePage)
    : path_(std::move(path)), document_({}, codePage) {
    bool missing = false;
    if (const auto bytes = ReadFileContents(path_, &missing)) {
        document_ = IniDocument(*bytes, codePage);
    } else {
        // A missing file may still be created by Save, so the flag is set just for one that exists
        // but gave no contents.
        unreadable_ = !missing;
    }
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // The document knows no path, so its exception is turned into one that names the file.
    try {
        document_.WriteString(section, key, value);
    } catch (const std::invalid_argument&) {
        throw WriteError(path_);
    }
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::Save() const {
    if (unreadable_) throw WriteError(path_);
    ReplaceFileContents(path_, document_.Serialize());
}

}  // namespace kobaru

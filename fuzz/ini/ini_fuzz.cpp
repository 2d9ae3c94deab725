// Feeds any bytes to the INI reader and updater in both code pages and checks
// the rules that must hold for every input: an unchanged text serializes to
// the same bytes, values never exceed 2047 characters, and one update changes
// the updated key and nothing else that the program reads.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/IniDocument.h"

using namespace kobaru;

namespace {

const std::pair<const char*, const char*> kKeys[] = {
    {"Kobaru_Prj", "LastAccess"}, {"Option", "CpuType"},
    {"Option", "CmpOptim"},       {"Option", "LnkSubCmd"},
    {"LibFiles", "No.01"},        {"SrcFiles", "No.01"},
    {"SrcFiles", "No.50"},        {"EditFiles", "No.02"},
    {"Position", "Left"},         {"Font", "Name"},
    {"Font", "BColor"},           {"Setting", "ProjectFile"},
};

std::size_t Characters(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> ReadAll(const IniDocument& doc) {
    std::vector<std::string> values;
    for (const auto& [section, key] : kKeys) {
        const auto v = doc.Find(section, key);
        if (v && Characters(*v) > kIniValueMaxChars) std::abort();
        values.push_back(v ? "=" + *v : "(missing)");
        doc.ReadInteger(section, key, 7);
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ParseIniInteger(bytes);
    for (const CodePage codePage : {CodePage::Utf8, CodePage::ShiftJis}) {
        IniDocument doc(bytes, codePage);
        if (doc.Serialize() != bytes) std::abort();
        const std::vector<std::string> before = ReadAll(doc);

        // Update one key picked by the input; every other key reads as before.
        const std::size_t pick = size % std::size(kKeys);
        doc.WriteString(kKeys[pick].first, kKeys[pick].second, "sh2");
        const IniDocument reread(doc.Serialize(), codePage);
        std::vector<std::string> after = ReadAll(reread);
        if (after[pick] != "=sh2") std::abort();
        after[pick] = before[pick];
        if (after != before) std::abort();
    }
    return 0;
}

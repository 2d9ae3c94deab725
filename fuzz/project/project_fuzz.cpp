// Feeds any bytes to the project reader and checks what it promises: a
// rejected text leaves the project alone, an accepted one gives at most 50
// non-empty entries per list without duplicates by letter case.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "project/ProjectFile.h"
#include "settings/IniDocument.h"
#include "text/TextRules.h"

using namespace kobaru;

namespace {

struct SilentUser : IUserPort {
    void Beep() override {}
    // Every box is answered "No" (or just closed), the safe answer.
    bool ShowBox(const MessageBoxRequest&) override { return false; }
    bool ShiftHeld() override { return false; }
};

void CheckList(const std::vector<std::string>& list) {
    if (list.size() > static_cast<std::size_t>(kProjectListKeys)) std::abort();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].empty()) std::abort();
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (EqualsNoCase(list[i], list[j])) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SilentUser user;
    TProjectData project;
    project.SrcFiles = {"kept.c"};
    project.Modified = 1;
    const bool accepted = ReadProjectDocument(IniDocument(bytes), project, "", user);
    if (!accepted) {
        if (project.SrcFiles.size() != 1 || project.Modified != 1) std::abort();
        return 0;
    }
    CheckList(project.SrcFiles);
    CheckList(project.EditFiles);
    if (project.Modified != 0 && project.Modified != 1) std::abort();
    return 0;
}

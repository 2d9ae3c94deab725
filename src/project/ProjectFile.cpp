/*
 * Carries a project between its record in memory and the INI text on disk. Reading first looks for
 * LastAccess in the raw bytes, then builds the document, replaces options and lists, and lets the
 * library repair run last. Writing collects the keys in an IniFile and commits them with one Save.
 * Both directions share the section names and ListKey, so a change to either alters what older
 * project files yield.
 */
#include "project/ProjectFile.h"

#include <cstdio>

#include "lists/ListOperations.h"
#include "platform/FileSystem.h"
#include "platform/LocalTime.h"
#include "project/LibraryRepair.h"
#include "settings/IniFile.h"
#include "text/PathRules.h"

namespace kobaru {

namespace {

constexpr const char* kPrjSection = "Kobaru_Prj";
constexpr const char* kOptionSection = "Option";
constexpr const char* kLibSection = "LibFiles";
constexpr const char* kSrcSection = "SrcFiles";
constexpr const char* kEditSection = "EditFiles";
constexpr const char* kUndefined = "Undefined";

// Writes all 50 keys whatever the list's length, so an old, longer list in the same file leaves
// nothing behind: with 3 entries, No.04 to No.50 are written empty. Entries past the 50th are not
// written.
void WriteList(IniFile& ini, const char* section, const std::vector<std::string>& list,
               bool nameOnly) {
    for (int n = 1; n <= kProjectListKeys; ++n) {
        const auto index = static_cast<std::size_t>(n - 1);
        std::string value = index < list.size() ? list[index] : std::string();
        if (nameOnly) value = FileNamePart(value);
        ini.WriteString(section, ListKey(n), value);
    }
}

// Entries go through RegisterEntry rather than straight into the list, and it is handed modified
// as well, which is why the caller clears that flag after both lists are read.
void ReadList(const IniDocument& doc, const char* section, std::vector<std::string>& list,
              int& modified, IUserPort& user) {
    list.clear();
    for (int n = 1; n <= kProjectListKeys; ++n) {
        const std::string value = doc.ReadString(section, ListKey(n), "");
        if (!value.empty()) RegisterEntry(list, value, false, modified, user);
    }
}

}  // namespace

void ApplyDefaultMakeOptions(TMakeOptions& options) {
    options.CpuType = "sh2";
    options.ObjType = "asmcode";
    options.CmpOptim = 1;
    options.AsmOptim = 1;
    options.AsmRel = 2;
}

// Positions below 10 are padded with a zero: 7 gives "No.07", 10 gives "No.10". The buffer has
// room for the longest int, sign included (15 characters with the terminator).
std::string ListKey(int n) {
    char key[16];
    std::snprintf(key, sizeof key, "No.%02d", n);
    return key;
}

// tm_year counts from 1900 and tm_mon from 0, so 106 and 1 come out as "2006/02".
std::string FormatLastAccess(const std::tm& local) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string LastAccessText(std::time_t when) { return FormatLastAccess(LocalTime(when)); }

void WriteProjectFile(const std::string& path, TProjectData& project, IUserPort& user,
                      std::time_t now, CodePage codePage) {
    // The question is put only while Shift is held, and its one answer covers libraries,
    // subcommand files and both lists.
    const bool nameOnly =
        user.ShiftHeld() && user.AskYesNo("　ファイル名だけで保存しますか？", " Kobaru ");
    auto reduce = [nameOnly](const std::string& entry) {
        return nameOnly ? FileNamePart(entry) : entry;
    };
    const TMakeOptions& o = project.Options;

    IniFile ini(path, codePage);
    ini.WriteString(kPrjSection, "LastAccess", LastAccessText(now));
    ini.WriteString(kOptionSection, "CpuType", o.CpuType);
    ini.WriteString(kOptionSection, "ObjType", o.ObjType);
    ini.WriteInteger(kOptionSection, "CmpOptim", o.CmpOptim);
    ini.WriteInteger(kOptionSection, "AsmOptim", o.AsmOptim);
    ini.WriteBool(kOptionSection, "LnkMapOut", o.LnkMapOut);
    // Empty slots are written too, so a library cleared in the project is also cleared in an
    // existing file. Slot 0 goes under No.01.
    for (int n = 1; n <= 10; ++n)
        ini.WriteString(kLibSection, ListKey(n),
                        reduce(o.LibFiles[static_cast<std::size_t>(n - 1)]));
    ini.WriteString(kOptionSection, "CmpSubCmd", reduce(o.CmpSubCmd));
    ini.WriteString(kOptionSection, "AsmSubCmd", reduce(o.AsmSubCmd));
    ini.WriteString(kOptionSection, "LnkSubCmd", reduce(o.LnkSubCmd));
    WriteList(ini, kSrcSection, project.SrcFiles, nameOnly);
    WriteList(ini, kEditSection, project.EditFiles, nameOnly);
    ini.Save();

    // Not reached when Save throws, so a failed write leaves the project marked as changed.
    project.Modified = 0;
}

namespace {

// The constant false lets both readers return this call directly.
bool RejectProject(IUserPort& user) {
    user.Beep();
    user.Notice(" 有効なプロジェクトファイルではありません");
    return false;
}

}  // namespace

bool ReadProjectDocument(const IniDocument& doc, TProjectData& project,
                         const std::string& compilerPath, IUserPort& user) {
    // Must stay ahead of the first assignment, since a rejected text may not touch the project.
    // Using "Undefined" as the fallback makes a missing key and that literal value the same case.
    if (doc.ReadString(kPrjSection, "LastAccess", kUndefined) == kUndefined)
        return RejectProject(user);

    // Fallbacks come from a fresh record, not from project.Options, so a missing key never
    // inherits the setting of the project that was open before. AsmRel depends on this: the writer
    // leaves it out, so a file it created reads back as 2.
    TMakeOptions defaults;
    ApplyDefaultMakeOptions(defaults);
    TMakeOptions& o = project.Options;
    o.CpuType = doc.ReadString(kOptionSection, "CpuType", defaults.CpuType);
    o.ObjType = doc.ReadString(kOptionSection, "ObjType", defaults.ObjType);
    o.CmpOptim = doc.ReadInteger(kOptionSection, "CmpOptim", defaults.CmpOptim);
    o.AsmOptim = doc.ReadInteger(kOptionSection, "AsmOptim", defaults.AsmOptim);
    o.AsmRel = doc.ReadInteger(kOptionSection, "AsmRel", defaults.AsmRel);
    o.LnkMapOut = doc.ReadBool(kOptionSection, "LnkMapOut", false);
    for (int n = 1; n <= 10; ++n)
        o.LibFiles[static_cast<std::size_t>(n - 1)] = doc.ReadString(kLibSection, ListKey(n), "");
    o.CmpSubCmd = doc.ReadString(kOptionSection, "CmpSubCmd", "");
    o.AsmSubCmd = doc.ReadString(kOptionSection, "AsmSubCmd", "");
    o.LnkSubCmd = doc.ReadString(kOptionSection, "LnkSubCmd", "");
    ReadList(doc, kSrcSection, project.SrcFiles, project.Modified, user);
    ReadList(doc, kEditSection, project.EditFiles, project.Modified, user);
    // Filling the lists does not count as a change. The reset has to stand before the repair,
    // which receives the same flag and whose mark must survive, so Modified can be nonzero after a
    // successful read.
    project.Modified = 0;

    RepairLibFiles(project.Options, project.Modified, compilerPath, user);
    return true;
}

bool ReadProjectFile(const std::string& path, TProjectData& project,
                     const std::string& compilerPath, IUserPort& user, CodePage codePage) {
    // A missing or unreadable file reads as empty, and so is rejected.
    const std::string bytes = ReadFileContents(path).value_or(std::string());
    // One pass over the bytes tells a file that cannot be a project, before
    // the document (several times the file's size) is built.
    if (IniDocument::FindIn(bytes, kPrjSection, "LastAccess", codePage).value_or(kUndefined) ==
        kUndefined)
        return RejectProject(user);
    return ReadProjectDocument(IniDocument(bytes, codePage), project, compilerPath, user);
}

}  // namespace kobaru

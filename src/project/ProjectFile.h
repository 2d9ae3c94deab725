#pragma once
// The project file: an INI text with the sections Kobaru_Prj, Option,
// LibFiles, SrcFiles and EditFiles. The writer updates the file key by key in
// the fixed order (in memory, then one atomic replace); the reader accepts a
// file by its LastAccess key alone and takes defaults for everything else.
#include <ctime>
#include <string>

#include "ports/UserPort.h"
#include "project/ProjectData.h"
#include "settings/IniDocument.h"

namespace kobaru {

// The number of entries of each file list that a project file keeps.
inline constexpr int kProjectListKeys = 50;

// The make options of a first start and of keys missing from a project file.
void ApplyDefaultMakeOptions(TMakeOptions& options);

// "No.01" .. "No.50": the key of the entry at position n, counted from 1.
std::string ListKey(int n);

// The LastAccess value: local date and time as "2006/02/19 21:05:33".
std::string FormatLastAccess(const std::tm& local);
std::string LastAccessText(std::time_t when);

// Writes the project to path: all 119 keys in their fixed order; AsmRel is
// never written. With Shift held, asks whether to save bare file names only.
// Sets Modified to 0 afterwards; ProjectFile and WorkDir stay as they are.
// Throws WriteError ("<path> に書き込めません") and leaves the file and
// Modified as they were when the file cannot be written.
void WriteProjectFile(const std::string& path, TProjectData& project, IUserPort& user,
                      std::time_t now = std::time(nullptr), CodePage codePage = kSystemCodePage);

// Reads a project from an INI text. Without a LastAccess key under Kobaru_Prj
// (or with the value "Undefined") the text is rejected: beep, the notice
// " 有効なプロジェクトファイルではありません", false, project unchanged.
// Otherwise Options, SrcFiles and EditFiles are replaced (at most 50 entries
// each, empty keys closed up, duplicates by case skipped), Modified becomes
// 0, RepairLibFiles runs with compilerPath, and the result is true.
// ProjectFile and WorkDir are never touched.
bool ReadProjectDocument(const IniDocument& document, TProjectData& project,
                         const std::string& compilerPath, IUserPort& user);

// ReadProjectDocument on the file at path; a missing or unreadable file is
// rejected the same way.
bool ReadProjectFile(const std::string& path, TProjectData& project,
                     const std::string& compilerPath, IUserPort& user,
                     CodePage codePage = kSystemCodePage);

}  // namespace kobaru

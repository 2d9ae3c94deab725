#pragma once
// The judgement of a make that remakes only what changed (the setting
// MakeChangedOnly): which steps can be left out, and the record of what the
// last such make used, beside the project file ("<project>.lastmake").
//
// The record holds the command lines with everything but the files in them:
// what the compiler and assembler are run with, and the linker and converter
// lines. When the compile part differs from this make's, every source is
// made again; when the link part differs, the link and the conversion run.
// The record is removed before the first tool of a make that runs with
// other lines than recorded, or that remakes everything, and written anew at
// the end of a judging make (one that found it fitting leaves it as it is);
// so a make cut short leaves either a record that fits the outputs or none.
#include <optional>
#include <string>

#include "make/MakePlan.h"
#include "project/ProjectData.h"
#include "settings/AppSettings.h"

namespace kobaru {

// The line that stands for a step left out: "<file> は最新です" with the
// source list entry, or the ".abs" or ".mot" file.
std::string UpToDateLine(const std::string& file);

// What a make used, as recorded.
struct MakeRecord {
    std::string compile;
    std::string link;
    bool operator==(const MakeRecord&) const = default;
};

std::string MakeRecordPath(const std::string& projectFile);
MakeRecord MakeRecordFor(const TAppSettings& settings, const TProjectData& project);
// nullopt when the file is missing or not a record.
std::optional<MakeRecord> ReadMakeRecord(const std::string& path);
// Failures are ignored: without a record the next make remakes everything.
void WriteMakeRecord(const std::string& path, const MakeRecord& record);

class ChangeJudge {
public:
    // Reads the record when the make judges; otherwise (and when the record
    // does not fit this make) removes it.
    ChangeJudge(const TAppSettings& settings, const TProjectData& project);

    bool Judging() const { return judging_; }

    // An entry whose every tool output is up to date; never while not judging.
    bool SourceUpToDate(const SourceStep& step) const;
    // The link is left out when the linker would read nothing newer than
    // the ".abs" it made with the same line; the conversion when the link
    // was left out and the ".mot" is newer than the ".abs".
    bool LinkUpToDate() const;
    bool ConversionUpToDate(bool linked) const;

    // At the end of a judging make: records what it used.
    void RecordMake() const;

private:
    const TProjectData& project_;
    bool judging_ = false;
    bool sameCompile_ = false;
    bool sameLink_ = false;
    MakeRecord current_;
    std::string recordPath_;
};

}  // namespace kobaru

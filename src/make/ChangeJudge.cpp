/*
 * Decides which steps of a make can be skipped, from two tests: whether this make's command lines
 * equal the recorded ones, and whether the outputs are newer than their inputs. The constructor
 * does the first test and removes a record that does not fit, so it has to run before any tool.
 * The queries add the file test at the moment of the call, so the link is to be judged after the
 * sources are made, and the conversion after the link. RecordMake comes last.
 */
#include "make/ChangeJudge.h"

#include "make/CommandLines.h"
#include "make/UpToDate.h"
#include "platform/FileSystem.h"
#include "text/PathRules.h"

namespace kobaru {

namespace {

constexpr std::string_view kCompileKey = "compile=";
constexpr std::string_view kLinkKey = "link=";

}  // namespace

std::string UpToDateLine(const std::string& file) { return file + " は最新です"; }

std::string MakeRecordPath(const std::string& projectFile) {
    return ChangeExtension(projectFile, ".lastmake");
}

MakeRecord MakeRecordFor(const TAppSettings& settings, const TProjectData& project) {
    // The lines for no source at all: every option and tool path, no entry.
    MakeRecord record;
    // The tab only joins two lines into one field; the field is compared whole and never split
    // again.
    record.compile = CompilerCommandLine(settings, project, "");
    record.compile += '\t';
    record.compile += AssemblerCommandLine(settings, project, "");
    record.link = LinkerCommandLine(settings, project);
    if (settings.ObjConv) {
        record.link += '\t';
        record.link += ConverterCommandLine(settings, project);
    }
    return record;
}

std::optional<MakeRecord> ReadMakeRecord(const std::string& path) {
    const std::optional<std::string> text = ReadFileContents(path);
    if (!text) return std::nullopt;
    const std::size_t end = text->find('\n');
    if (end == std::string::npos) return std::nullopt;
    const std::string first = text->substr(0, end);
    std::string second = text->substr(end + 1);
    // The closing line feed shows that the text was not cut short: "compile=a\nlink=b\n" gives a
    // and b, but without its last byte it is no record.
    if (second.empty() || second.back() != '\n') return std::nullopt;
    second.pop_back();
    if (first.rfind(kCompileKey, 0) != 0 || second.rfind(kLinkKey, 0) != 0 ||
        second.find('\n') != std::string::npos)
        return std::nullopt;
    return MakeRecord{first.substr(kCompileKey.size()), second.substr(kLinkKey.size())};
}

void WriteMakeRecord(const std::string& path, const MakeRecord& record) {
    const std::string text = std::string(kCompileKey) + record.compile + "\n" +
                             std::string(kLinkKey) + record.link + "\n";
    try {
        ReplaceFileContents(path, text);
    } catch (const std::exception&) {
        // An old record left after a failed write could later pass for the lines of this make.
        RemoveFile(path);
    }
}

ChangeJudge::ChangeJudge(const TAppSettings& settings, const TProjectData& project)
    : project_(project),
      judging_(settings.MakeChangedOnly),
      current_(MakeRecordFor(settings, project)),
      recordPath_(MakeRecordPath(project.ProjectFile)) {
    if (judging_) {
        const std::optional<MakeRecord> last = ReadMakeRecord(recordPath_);
        sameCompile_ = last && last->compile == current_.compile;
        // True only when the compile part fits too, so last holds a value here and changed compile
        // options also force a new link.
        sameLink_ = sameCompile_ && last->link == current_.link;
    }
    if (!sameLink_ && FileExists(recordPath_)) RemoveFile(recordPath_);
}

bool ChangeJudge::SourceUpToDate(const SourceStep& step) const {
    // An entry without runs has no output to check and counts as out of date.
    if (!sameCompile_ || step.runs.empty()) return false;
    for (const ToolRun& run : step.runs)
        if (!OutputUpToDate(run.output, {run.subcommandFile}, project_.WorkDir)) return false;
    return true;
}

bool ChangeJudge::LinkUpToDate() const {
    return sameLink_ && NewerThanAll(LinkOutput(project_), LinkInputs(project_));
}

bool ChangeJudge::ConversionUpToDate(bool linked) const {
    return sameLink_ && !linked && NewerThanAll(ConversionOutput(project_), {LinkOutput(project_)});
}

void ChangeJudge::RecordMake() const {
    // A record that already holds these lines was kept: writing it again
    // would only cost a synced write on every make of nothing.
    if (judging_ && !sameLink_) WriteMakeRecord(recordPath_, current_);
}

}  // namespace kobaru

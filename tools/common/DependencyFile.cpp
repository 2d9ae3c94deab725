#include "common/DependencyFile.h"

#include <fstream>
#include <iterator>

#include "common/PendingOutput.h"
#include "platform/FileSystem.h"
#include "text/FilePath.h"

namespace kobaru::tools {

std::string DependencyFilePath(const std::string& output) { return output + ".d"; }

std::string QuotedForMake(const std::string& name) {
    std::string quoted;
    std::size_t backslashes = 0;
    for (const char c : name) {
        if (c == ' ' || c == '\t') {
            quoted.append(backslashes + 1, '\\');
        } else if (c == '$') {
            quoted += '$';
        }
        backslashes = c == '\\' ? backslashes + 1 : 0;
        quoted += c;
    }
    return quoted;
}

DependencyFile::DependencyFile(const std::string& tmpFolder, std::string output,
                               std::string writtenAs)
    : output_(std::move(output)), writtenAs_(std::move(writtenAs)), rule_(tmpFolder, ".d") {}

std::vector<std::string> DependencyFile::CompilerArgs() const {
    if (rule_.path().empty()) return {};
    // -MQ quotes the target the way make would need it, as the prerequisites are.
    return {"-MD", "-MF", rule_.path(), "-MQ", output_};
}

std::vector<std::string> DependencyFile::AssemblerArgs() const {
    if (rule_.path().empty()) return {};
    return {"--MD", rule_.path()};
}

bool DependencyFile::Publish() const {
    std::string rule;
    if (!rule_.path().empty()) {
        std::ifstream in(FilePathOf(rule_.path()), std::ios::binary);
        rule.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A rule the GNU program did not write is no record of the includes.
    if (rule.empty()) {
        RemoveDependencyFile(output_);
        return false;
    }
    // The rule names the output by its final name, as if it had been
    // written there directly.
    const std::string target = QuotedForMake(writtenAs_) + ":";
    if (rule.compare(0, target.size(), target) == 0)
        rule.replace(0, target.size(), QuotedForMake(output_) + ":");

    PendingOutput file(DependencyFilePath(output_));
    std::ofstream out(FilePathOf(file.path()), std::ios::binary | std::ios::trunc);
    out << rule;
    out.close();
    if (!out || !file.Commit()) {
        RemoveDependencyFile(output_);
        return false;
    }
    return true;
}

void RemoveDependencyFile(const std::string& output) { RemoveFile(DependencyFilePath(output)); }

}  // namespace kobaru::tools

#include "common/DependencyFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/FileSystem.h"
#include "platform/ProcessEnvironment.h"
#include "text/FilePath.h"

namespace kobaru::tools {

std::string DependencyFilePath(const std::string& output) { return output + ".d"; }

DependencyFile::DependencyFile(const std::string& tmpFolder, std::string output)
    : output_(std::move(output)), rule_(tmpFolder, ".d") {}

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
    const std::string target = DependencyFilePath(output_);
    std::string rule;
    if (!rule_.path().empty()) {
        std::ifstream in(rule_.path(), std::ios::binary);
        rule.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A rule the GNU program did not write is no record of the includes.
    if (rule.empty()) {
        RemoveDependencyFile(output_);
        return false;
    }
    // Written now, after the output, and renamed into place so that no
    // reader ever meets half a rule.
    const std::string part = target + "." + std::to_string(CurrentProcessId()) + ".part";
    std::ofstream out(FilePathOf(part), std::ios::binary | std::ios::trunc);
    out << rule;
    out.close();
    if (!out || !RenameOver(part, target)) {
        RemoveFile(part);
        RemoveDependencyFile(output_);
        return false;
    }
    return true;
}

void RemoveDependencyFile(const std::string& output) { RemoveFile(DependencyFilePath(output)); }

}  // namespace kobaru::tools

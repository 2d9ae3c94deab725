#include "common/DependencyFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace kobaru::tools {

namespace {

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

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
    const std::string part = target + "." + std::to_string(::getpid()) + ".part";
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        RemoveDependencyFile(output_);
        return false;
    }
    const bool written = WriteAll(fd, rule);
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(part.c_str(), target.c_str()) != 0) {
        ::unlink(part.c_str());
        RemoveDependencyFile(output_);
        return false;
    }
    return true;
}

void RemoveDependencyFile(const std::string& output) {
    ::unlink(DependencyFilePath(output).c_str());
}

}  // namespace kobaru::tools

// bench_toolchain_make COMPILER_PATH PROJECT_FILE COUNT
// Runs COUNT makes of the project through the make sequence, as the "メイク"
// button does, and prints the time they took in seconds. Fails when a make
// leaves a marked line in the pane or the S-record file is missing, so a
// broken tool chain cannot pass for a fast one.
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "diag/DiagnosticParser.h"
#include "make/MakeSequence.h"
#include "platform/FileSystem.h"
#include "platform/ToolRunner.h"
#include "project/ProjectFile.h"
#include "text/PathRules.h"

namespace {

using namespace kobaru;

class QuietUser : public IUserPort {
public:
    void Beep() override {}
    bool ShowBox(const MessageBoxRequest& request) override {
        if (request.buttons == BoxButtons::YesNo) return false;
        notices.push_back(request.text);
        return true;
    }
    bool ShiftHeld() override { return false; }
    std::vector<std::string> notices;
};

// The pane's text as lines, enough for the make and the scan.
class TextPane : public IResultPane {
public:
    void Clear() override { lines_.assign(1, ""); }
    void AppendLine(const std::string& line) override {
        if (!lines_.back().empty()) lines_.emplace_back();
        lines_.back() = line;
        lines_.emplace_back();
    }
    void AppendText(const std::string& text) override {
        for (char c : text) {
            if (c == '\n')
                lines_.emplace_back();
            else if (c != '\r')
                lines_.back() += c;
        }
    }
    int LineCount() const override {
        return static_cast<int>(lines_.size()) - (lines_.back().empty() ? 1 : 0);
    }
    std::string LineText(int line) const override { return lines_.at(line); }
    void UnderlineLine(int line) override { marked.push_back(lines_.at(line)); }
    void SelectLine(int) override {}
    void MoveCaretToEnd() override {}
    int CaretLine() const override { return 0; }
    void SetFocus() override {}
    std::vector<std::string> marked;

private:
    std::vector<std::string> lines_{""};
};

class NoStatus : public IStatusBar {
public:
    void SetActivityText(const std::string&) override {}
    void SetProjectText(const std::string&) override {}
};

class NoEvents : public IEventPump {
public:
    void ProcessPendingEvents() override {}
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s COMPILER_PATH PROJECT_FILE COUNT\n", argv[0]);
        return 2;
    }
    TAppSettings settings;
    settings.CompilerPath = argv[1];
    TProjectData project;
    QuietUser user;
    const std::string projectFile = argv[2];
    const int count = std::atoi(argv[3]);
    if (!ReadProjectFile(projectFile, project, settings.CompilerPath, user)) {
        std::fprintf(stderr, "cannot read %s\n", projectFile.c_str());
        return 1;
    }
    // As the start-up restore does: the project's folder is the working folder
    // and the current folder, where bare source names are found.
    project.ProjectFile = projectFile;
    project.WorkDir = FolderPart(projectFile);
    if (chdir(project.WorkDir.c_str()) != 0) return 1;

    TextPane pane;
    NoStatus status;
    NoEvents events;
    ProcessToolRunner runner;
    MakeState state;
    MakeSequence make(MakePorts{user, pane, status, events, runner, nullptr}, state);

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        pane.marked.clear();
        make.Run(settings, project);
        if (!pane.marked.empty() || !FileExists(ChangeExtension(projectFile, ".mot"))) {
            std::fprintf(stderr, "make %d was not clean:\n", i + 1);
            for (const std::string& line : pane.marked) std::fprintf(stderr, "%s\n", line.c_str());
            return 1;
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%.3f\n", elapsed.count());
    return 0;
}

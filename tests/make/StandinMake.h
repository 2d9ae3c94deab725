#pragma once
// A make over stand-in tools: a tool folder of stand-ins, a project folder
// whose sources the test names, and the window's ports as doubles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "make/MakeSequence.h"
#include "platform/ProcessEnvironment.h"
#include "platform/ToolRunner.h"
#include "standin/StandinCalls.h"
#include "support/FakeResultPane.h"
#include "support/FileTimes.h"
#include "support/NativePath.h"
#include "support/RecordingStatusBar.h"
#include "support/ScriptedUserPort.h"
#include "support/TempDir.h"

namespace kobaru::testing {

#ifndef _WIN32
// Puts a tool in the folder in place of the stand-in `name`: a shell script
// that prints `printed` (printf's format) and then ends by `signal` ("KILL"),
// as a crash or a kill from outside ends a tool.
inline void EndsBySignal(const standin::ToolFolder& tools, const std::string& name,
                         const std::string& printed, const std::string& signal) {
    std::filesystem::remove(tools.Path(name));
    std::ofstream(tools.Path(name))
        << "#!/bin/sh\nprintf '" << printed << "'\nkill -s " << signal << " $$\n";
    std::filesystem::permissions(tools.Path(name), std::filesystem::perms::owner_all);
}
#endif

// Counts its turns; a test may act in one (press the stop, say).
class PendingEvents : public IEventPump {
public:
    void ProcessPendingEvents() override {
        ++calls;
        if (onTurn) onTurn();
    }
    int calls = 0;
    std::function<void()> onTurn;
};

class StandinMake : public ::testing::Test {
public:
    StandinMake() : tools(dir.path() / "BIN"), prj(dir.file("prj")) {
        std::filesystem::create_directories(prj);
        settings.CompilerPath = tools.Path("SHC.exe");
        project.ProjectFile = prj + Native("/prj.prj");
        project.WorkDir = prj;
        project.Options.CpuType = "sh4";
        project.Options.ObjType = "machinecode";
        for (const char* v : {"SHC_LIB", "SHC_INC", "SHC_TMP"}) saved.push_back(ProcessVariable(v));
    }
    ~StandinMake() override {
        const char* names[] = {"SHC_LIB", "SHC_INC", "SHC_TMP"};
        for (int i = 0; i < 3; ++i) SetProcessVariable(names[i], saved[i].value_or(""));
    }

    std::string File(const std::string& name) const { return prj + Native("/") + name; }
    bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

    // A file of the project folder, dated `secondsAgo` in the past so that
    // whatever a tool makes now is newer.
    void Put(const std::string& name, const std::string& bytes, int secondsAgo = 100) const {
        std::ofstream(File(name), std::ios::binary | std::ios::trunc) << bytes;
        Age(name, secondsAgo);
    }
    void Age(const std::string& name, int secondsAgo) const {
        ASSERT_TRUE(SetModifiedTime(File(name), SecondsNow() - secondsAgo)) << name;
    }

    // Sources named by bare names, created in the project folder.
    void Sources(const std::vector<std::string>& names) {
        project.SrcFiles.clear();
        for (const std::string& name : names) {
            Put(name, "source of " + name + "\n");
            project.SrcFiles.push_back(File(name));
        }
    }

    // A fresh pane and state for each make, as the window has them.
    bool Make() {
        pane = FakeResultPane();
        user.events.clear();
        MakeSequence make(MakePorts{user, pane, status, pump, runner, nullptr}, state);
        outcome = make.Run(settings, project);
        return outcome.has_value();
    }

    // The argv of every start since the last call, in the order they were
    // recorded.
    std::vector<std::vector<std::string>> TakeCalls() {
        std::vector<std::vector<std::string>> all;
        for (const auto& c : tools.Calls()) all.push_back(c.argv);
        std::filesystem::remove(tools.LogPath());
        return all;
    }

    TempDir dir;
    standin::ToolFolder tools;
    std::string prj;
    TAppSettings settings;
    TProjectData project;
    ScriptedUserPort user;
    FakeResultPane pane;
    RecordingStatusBar status;
    PendingEvents pump;
    ProcessToolRunner runner;
    MakeState state;
    std::optional<MakeOutcome> outcome;
    std::vector<std::optional<std::string>> saved;
};

}  // namespace kobaru::testing

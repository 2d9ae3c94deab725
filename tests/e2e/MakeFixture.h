#pragma once
// A fixture project made by the make sequence, as the "メイク" button runs it,
// over the tool folder's real tools, with the result pane, the status bar and
// the user recorded.
#include <filesystem>
#include <string>

#include "FixtureProject.h"
#include "make/MakeSequence.h"
#include "platform/ToolRunner.h"
#include "support/FakeResultPane.h"
#include "support/RecordingStatusBar.h"

namespace kobaru {

class NoEvents : public IEventPump {
public:
    void ProcessPendingEvents() override {}
};

class MakeThroughToolFolder : public FixtureProjectTest {
protected:
    std::filesystem::path startFolder = std::filesystem::current_path();
    testing::FakeResultPane pane;
    testing::RecordingStatusBar status;
    NoEvents events;
    ProcessToolRunner runner;
    MakeState state;

    void TearDown() override { std::filesystem::current_path(startFolder); }

    // As the start-up restore leaves it: the project read from its file, its
    // folder the working folder and the current folder.
    void LoadAsAtStart(const std::string& fixture, const std::string& prj) {
        Load(fixture, prj);
        std::filesystem::current_path(folder);
    }

    void Make() {
        MakeSequence make(MakePorts{user, pane, status, events, runner, nullptr}, state);
        make.Run(settings, project);
    }

    std::string File(const std::string& name) const { return folder + "/" + name; }
};

}  // namespace kobaru

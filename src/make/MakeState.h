#pragma once
// The main window's state that the make and the tool runner's wrapper share.
#include "ports/StopRequest.h"

namespace kobaru {

struct MakeState {
    // Set by the make before its first tool; the wrapper clears it instead
    // of writing the separator line before that tool's output.
    bool FirstRun = false;
    // True while a make runs; a press of the make button meanwhile (through
    // the events handled while a tool runs) is ignored.
    bool Running = false;
    // The stop of the running make: the tool that runs is ended with all it
    // started, and no further step runs. A request made before a make holds
    // for it; each make takes the request back when it ends.
    StopRequest Stop;
};

// Keeps Running true for exactly the duration of one make (or one program
// run), also when a step (the save) raises an error. A stop asked for before
// it or at any moment of it holds until it ends, and is then taken back for
// the next one.
class RunningScope {
public:
    explicit RunningScope(MakeState& state) : state_(state) { state_.Running = true; }
    ~RunningScope() {
        state_.Running = false;
        state_.Stop.Reset();
    }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    MakeState& state_;
};

}  // namespace kobaru

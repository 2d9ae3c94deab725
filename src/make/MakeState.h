#pragma once
// The main window's state that the make and the tool runner's wrapper share.
namespace kobaru {

struct MakeState {
    // Set by the make before its first tool; the wrapper clears it instead
    // of writing the separator line before that tool's output.
    bool FirstRun = false;
    // True while a make runs; a press of the make button meanwhile (through
    // the events handled between two tools) is ignored.
    bool Running = false;
};

}  // namespace kobaru

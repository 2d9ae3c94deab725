// kobaru-make's entry; the work is done in the cli folder. An interrupt or a
// termination (Ctrl+C, a CI job cancelled) stops the make at whatever moment
// it comes, before the first tool too: every running tool is ended with all
// it started, as the window's stop does; a second one ends kobaru-make at
// once, its tools by force first. However kobaru-make ends, no tool of its
// make runs on (the platform's tool runner sees to it).
#include <iostream>

#include "cli/MakeCommand.h"
#include "platform/ConsoleStreams.h"
#include "platform/FileSystem.h"
#include "platform/ProgramArguments.h"
#include "platform/StopSignals.h"

int main(int argc, char** argv) {
    kobaru::WriteStandardStreamsAsBytes();
    kobaru::MakeState state;
    kobaru::WatchStopSignals([&state] { state.Stop.Request(); });

    return kobaru::RunMakeCommand(kobaru::ProgramArguments(argc, argv), kobaru::ExecutablePath(),
                                  std::cout, std::cerr, state);
}

// kobaru-make's entry; the work is done in the cli folder. An interrupt or a
// termination (Ctrl+C, a CI job cancelled) stops the make: every running tool
// is ended with all it started, as the window's stop does; a second one ends
// kobaru-make at once.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <thread>

#include "cli/MakeCommand.h"
#include "platform/FileSystem.h"

int main(int argc, char** argv) {
    // Taken by one thread of our own, before any other thread exists, so
    // every thread the make starts inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stopSignals, signal);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    kobaru::MakeState state;
    std::thread([&state, stopSignals] {
        int signal = 0;
        if (sigwait(&stopSignals, &signal) != 0) return;
        state.Stop.Request();
        if (sigwait(&stopSignals, &signal) == 0) _exit(128 + signal);
    }).detach();

    const std::vector<std::string> args(argv + 1, argv + argc);
    return kobaru::RunMakeCommand(args, kobaru::ExecutablePath(), std::cout, std::cerr, state);
}

#include "make/ParallelSteps.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

namespace kobaru {

namespace {

// One finished tool: what it printed, and the line that says it ended
// abnormally ("" when it did not).
struct ToolOutput {
    std::string text;
    std::string endLine;
};

// What the tool threads report, guarded by `mutex`; `events` counts every
// report, so the make thread never misses one while it is busy elsewhere.
struct Progress {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::vector<ToolOutput>> outputs;  // per step, per finished tool
    std::vector<bool> ended;                       // per step: its last tool has ended
    int running = 0;
    unsigned long events = 0;
};

// The files a step deletes or makes.
std::set<std::string> FilesOf(const SourceStep& step) {
    std::set<std::string> files(step.deletions.begin(), step.deletions.end());
    for (const ToolRun& run : step.runs) files.insert(run.output);
    return files;
}

void RunStepTools(const SourceStep& step, std::size_t index, IToolRunner& runner,
                  const std::string& workDir, const StopRequest& stop, Progress& progress) {
    ToolRunWatch watch;
    watch.stop = &stop;
    std::unique_ptr<char[]> buffer;
    try {
        buffer = std::make_unique_for_overwrite<char[]>(kCaptureBufferSize);
    } catch (const std::bad_alloc&) {
    }
    ToolOutput output;
    watch.abnormalEnd = [&output](const std::string& program, const std::string& reason) {
        output.endLine = AbnormalEndLine(program, reason);
    };
    for (const ToolRun& run : step.runs) {
        output = ToolOutput();
        // A stopped make starts no further tool, this entry's assembly
        // after its compile included.
        if (stop.Requested()) break;
        if (buffer) {
            buffer[0] = '\0';
            // An error here has no command to end: the tool shows what it
            // printed until then, like one whose output ended.
            try {
                runner.RunTool({run.commandLine, run.program}, workDir, buffer.get(),
                               kCaptureCapacity, watch);
            } catch (const std::exception&) {
            }
            output.text = buffer.get();
        }
        const std::lock_guard<std::mutex> lock(progress.mutex);
        progress.outputs[index].push_back(std::move(output));
        ++progress.events;
        progress.changed.notify_all();
    }
    const std::lock_guard<std::mutex> lock(progress.mutex);
    progress.ended[index] = true;
    --progress.running;
    ++progress.events;
    progress.changed.notify_all();
}

// Joins every tool thread however the make thread leaves.
class ThreadJoiner {
public:
    ~ThreadJoiner() {
        for (std::thread& thread : threads)
            if (thread.joinable()) thread.join();
    }
    std::vector<std::thread> threads;
};

}  // namespace

bool RunStepsInParallel(const ParallelMake& make, const std::vector<SourceStep>& steps) {
    const std::size_t count = steps.size();
    const int jobs = make.jobs < 1 ? 1 : make.jobs;
    Progress progress;
    progress.outputs.resize(count);
    progress.ended.assign(count, false);
    std::vector<bool> upToDate(count, false);
    std::vector<std::set<std::string>> files(count);

    std::size_t next = 0;   // the next step to start
    std::size_t shown = 0;  // the next step whose output goes to the pane
    std::size_t shownRuns = 0;

    // True while an earlier entry that deletes or makes one of this entry's
    // files has not ended.
    const auto waitsForEarlier = [&](std::size_t index) {
        for (std::size_t other = shown; other < index; ++other) {
            if (upToDate[other] || progress.ended[other]) continue;
            for (const std::string& file : files[index])
                if (files[other].count(file)) return true;
        }
        return false;
    };

    make.ports.status.SetActivityText(kToolRunningText);
    {
        ThreadJoiner joiner;
        for (;;) {
            unsigned long seen;
            {
                const std::lock_guard<std::mutex> lock(progress.mutex);
                seen = progress.events;
            }

            // Start what may start, in list order, unless the make is to stop.
            while (next < count && !make.state.Stop.Requested()) {
                const SourceStep& step = steps[next];
                // Judged only once what an earlier entry does to its files
                // is done, as in a make one after the other.
                files[next] = FilesOf(step);
                {
                    const std::lock_guard<std::mutex> lock(progress.mutex);
                    if (waitsForEarlier(next)) break;
                }
                if (make.judge.SourceUpToDate(step)) {
                    upToDate[next++] = true;
                    continue;
                }
                {
                    const std::lock_guard<std::mutex> lock(progress.mutex);
                    if (!step.runs.empty() && progress.running >= jobs) break;
                }
                if (step.runs.empty()) {
                    for (const std::string& file : step.deletions) DeleteStaleOutput(file);
                    const std::lock_guard<std::mutex> lock(progress.mutex);
                    progress.ended[next++] = true;
                    continue;
                }
                for (const std::string& file : step.deletions) DeleteStaleOutput(file);
                {
                    const std::lock_guard<std::mutex> lock(progress.mutex);
                    ++progress.running;
                }
                try {
                    joiner.threads.emplace_back(
                        RunStepTools, std::cref(step), next, std::ref(make.ports.runner),
                        std::cref(make.workDir), std::cref(make.state.Stop), std::ref(progress));
                } catch (const std::system_error&) {
                    // No thread to spare: this entry's tools run here and now.
                    RunStepTools(step, next, make.ports.runner, make.workDir, make.state.Stop,
                                 progress);
                }
                ++next;
            }

            // Show, in list order, every output that is there.
            while (shown < next) {
                const SourceStep& step = steps[shown];
                if (upToDate[shown]) {
                    ShowToolLine(make.ports.pane, make.state, UpToDateLine(step.entry));
                    ++shown;
                    continue;
                }
                ToolOutput output;
                {
                    const std::lock_guard<std::mutex> lock(progress.mutex);
                    if (shownRuns == progress.outputs[shown].size()) {
                        if (!progress.ended[shown]) break;
                        ++shown;
                        shownRuns = 0;
                        continue;
                    }
                    output = std::move(progress.outputs[shown][shownRuns]);
                }
                ShowToolOutput(make.ports.pane, make.state, make.dspCmdLine,
                               step.runs[shownRuns].commandLine, output.text, output.endLine);
                ++shownRuns;
            }
            if (shown == count) break;
            // Stopped: what was started has ended and is shown.
            if (make.state.Stop.Requested() && shown == next) {
                const std::lock_guard<std::mutex> lock(progress.mutex);
                if (progress.running == 0) break;
            }

            // The window handles its events (a stop among them) while the
            // tools run.
            std::unique_lock<std::mutex> lock(progress.mutex);
            if (!progress.changed.wait_for(lock, kEventPumpInterval,
                                           [&] { return progress.events != seen; })) {
                lock.unlock();
                make.ports.pump.ProcessPendingEvents();
            }
        }
    }
    make.ports.status.SetActivityText("");
    return !make.state.Stop.Requested();
}

}  // namespace kobaru

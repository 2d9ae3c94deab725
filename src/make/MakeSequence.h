#pragma once
// The make ("メイク"): checks that it can run, has a never-saved project saved,
// clears the result pane, sets the tools' environment, compiles and assembles
// every source in list order, links, optionally converts, and shows all the
// tools printed, with the diagnostics marked. Before each step the file that
// step makes is deleted. Success is never judged: the pane is the report.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "diag/ResultScan.h"
#include "image/ProgramSize.h"
#include "make/MakeState.h"
#include "ports/EventPump.h"
#include "ports/ResultPane.h"
#include "ports/StatusBar.h"
#include "ports/ToolRunner.h"
#include "ports/UserPort.h"
#include "project/ProjectData.h"
#include "settings/AppSettings.h"

namespace kobaru {

inline constexpr const char* kCompilerNotSetNotice = "コンパイラを設定してください";
inline constexpr const char* kNoSourcesNotice = "コンパイルするファイルを設定してください";
// The line a stopped make ends its output with.
inline constexpr const char* kMakeStoppedLine = "メイクを中止しました";

// The outcome shown after a make: "エラー 1　警告 2　3.4 秒" (ideographic
// spaces between the parts; minutes and seconds from one minute on).
std::string MakeSummaryText(const DiagnosticCounts& counts, std::chrono::milliseconds duration);

// The status bar's third panel after a make: the summary, and when the make
// left a linked program, an ideographic space and its size
// ("エラー 0　警告 0　1.2 秒　ROM 56 バイト　RAM 36 バイト").
std::string MakePanelText(const DiagnosticCounts& counts, std::chrono::milliseconds duration,
                          const std::optional<ProgramSize>& programSize);

// Whether a source list entry holds a '"' that would reach the compiler's or
// the assembler's command line: a C or assembler source's name (the
// compiler's quoted option text would end early there). An entry of another
// kind goes to neither; the linker's line gets its bare name, as it gets
// every entry's, where a quote can only spoil object names the linker then
// reports it cannot open.
bool QuoteEndsCommandLine(const std::string& entry);

// Refusing a make whose source list holds such a name: the notice for that
// entry.
std::string QuoteInSourceNotice(const std::string& entry);

// True when compilerPath names an existing file; otherwise beeps, shows
// "コンパイラを設定してください" and gives false.
bool CompilerConfigured(const std::string& compilerPath, IUserPort& user);

struct MakeOutcome {
    DiagnosticCounts counts;
    bool stopped = false;
    // The size of the linked program, when the link ran to its end or was
    // left out as up to date and its ".abs" is a program to read.
    std::optional<ProgramSize> programSize;
};

struct MakePorts {
    IUserPort& user;
    IResultPane& pane;
    IStatusBar& status;
    IEventPump& pump;
    IToolRunner& runner;
    // Saves the project under a name the user picks: true when written,
    // false when the dialog was cancelled. It updates the project it was
    // bound to (ProjectFile, WorkDir), the same one given to Run.
    std::function<bool()> saveProjectAs;
};

class MakeSequence {
public:
    // After the compiler and source-list checks, a C or assembler source
    // whose name holds '"' (QuoteEndsCommandLine) is refused (beep,
    // QuoteInSourceNotice) before anything else happens.
    MakeSequence(MakePorts ports, MakeState& state) : ports_(std::move(ports)), state_(state) {}

    // The make button's handler. Settings and project are the window's live
    // ones: they are read as they are once the project has a file, and the
    // make then works on that copy, so whatever runs between two tools (list
    // edits, opening another project, new settings) cannot change a running
    // make. A press while a make runs is ignored, silently.
    //
    // A stop requested through the state's Stop ends the running tool and
    // runs no further step: the pane gets kMakeStoppedLine, and the make ends
    // as any make does (scan, beep). One requested before the make, or while
    // it checks and saves, lets no step run; the make takes the request back
    // when it ends. The outcome (counts and duration, and the program's size
    // when the link left one) goes to the status bar's third panel.
    //
    // Beyond the seed's make, the settings may ask for several sources to be
    // compiled at once (MakeJobs) and for what is up to date to be left out
    // (MakeChangedOnly); the pane then holds what a make one tool after the
    // other would show for the same outputs, with one line for each step
    // left out. A stop then ends every tool that runs.
    //
    // The outcome of a make that ran; nullopt when it did not start (no
    // compiler, no sources, save cancelled, a make already running).
    std::optional<MakeOutcome> Run(const TAppSettings& settings, const TProjectData& project);

private:
    MakePorts ports_;
    MakeState& state_;
};

}  // namespace kobaru

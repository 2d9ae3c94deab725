/*
 * Drives gdb through its machine interface and turns the answers into the snapshot the views read.
 * Commands on a live program, other than Pause and End, are turned away while another waits,
 * because waiting pumps window events and the user's clicks can re-enter this object. Commands
 * that move the program go through RunProgram, which hands the stop record to TakeStop, and that
 * refreshes frames, variables, registers and watches in turn. A wait that fails ends in Finish,
 * which drops the channel, so code that has sent a command must check its result or Live() before
 * going on.
 */
#include "debug/DebugSession.h"

#include <algorithm>

#include "debug/GdbRecords.h"
#include "make/RunToolWithStatus.h"
#include "platform/ToolRunner.h"
#include "run/ProgramRun.h"

namespace kobaru {

namespace {

// gdb answers a command at once; one that takes longer is stuck (a watch
// expression that calls a function of the program that never returns).
constexpr std::chrono::milliseconds kAnswerLimit{60000};
// A running program may run for as long as the user lets it.
constexpr std::chrono::milliseconds kRunLimit{std::chrono::hours(24 * 365)};
// The most stack frames read at one stop (a deep recursion has more).
constexpr int kMaxFrames = 100;
// What one value may hold in the views.
constexpr std::size_t kMaxValueText = 4096;

// The registers the view shows, in its order; those gdb does not have for
// the program's CPU type (the FPU's on types without one) are left out.
std::vector<std::string> WantedRegisters() {
    // 16 general registers, 9 named ones and 16 floating-point ones make the 41 reserved.
    std::vector<std::string> names;
    names.reserve(41);
    for (int i = 0; i < 16; ++i) names.push_back("r" + std::to_string(i));
    for (const char* name : {"pc", "pr", "sr", "gbr", "vbr", "mach", "macl", "fpul", "fpscr"})
        names.emplace_back(name);
    for (int i = 0; i < 16; ++i) names.push_back("fr" + std::to_string(i));
    return names;
}

std::string Bounded(std::string text) {
    // The limit is in bytes and the dots come on top of it, so a cut text is 4099 bytes long.
    if (text.size() > kMaxValueText) {
        text.resize(kMaxValueText);
        text += "...";
    }
    return text;
}

std::string ErrorText(const MiRecord& record) {
    const std::string message = record.results.Text("msg");
    return message.empty() ? "エラー" : message;
}

// Keeps Busy() and MakeState::Running for the length of one command.
class BusyScope {
public:
    // Scopes must not nest: the destructor sets busy_ to false instead of restoring it, so an
    // inner scope would open the object to re-entry while the outer command still waits. That is
    // why the public commands open the scope and the private helpers only rely on it.
    BusyScope(bool& busy, MakeState& state) : busy_(busy), running_(state) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& busy_;
    RunningScope running_;
};

// gdb's settings go on its command line: they take no round trip.
std::vector<std::string> DebuggerArguments() {
    // -nx keeps the user's own gdb start-up files from changing the answers. Confirmation and
    // pagination are off because no one could answer such a prompt here, and the print limits keep
    // the summary of a large array short.
    return {"--interpreter=mi3",
            "-nx",
            "-q",
            "-iex",
            "set confirm off",
            "-iex",
            "set pagination off",
            "-iex",
            "set print elements 200",
            "-iex",
            "set print repeats 10",
            "-iex",
            "set print sevenbit-strings off"};
}

}  // namespace

// The hooks capture this and are handed to each wait on the channel, so the object must stay where
// it is while it lives; copying is deleted in the class.
DebugSession::DebugSession(DebugPorts ports, MakeState& state) : ports_(ports), state_(state) {
    hooks_.idle = [this] { ports_.pump.ProcessPendingEvents(); };
    hooks_.endRequested = [this] { return state_.Stop.Requested(); };
    hooks_.other = [this](const MiRecord& record) { HandleOther(record); };
}

// Kills gdb directly and not through Finish, so nothing is written to the pane or the status bar
// during destruction.
DebugSession::~DebugSession() {
    if (channel_) channel_->Kill();
    Discard();
}

void DebugSession::Prepare(const std::string& debugger, const std::string& workDir) {
    if (busy_ || Live()) return;
    prepared_ = ports_.launcher.Launch(debugger, DebuggerArguments(), workDir, preparedError_);
    // Set even when the launch failed: Start then finds its key, takes the null transport with
    // preparedError_ and reports that error without launching a second time. The newline keeps the
    // two parts apart, so "a" with "bc" differs from "ab" with "c".
    preparedFor_ = debugger + '\n' + workDir;
}

// An empty preparedFor_ matches no target, since a real key holds at least the newline; the next
// Start therefore launches its own gdb.
void DebugSession::Discard() {
    if (prepared_) prepared_->Kill();
    prepared_.reset();
    preparedFor_.clear();
}

bool DebugSession::Start(const DebugTarget& target) {
    if (busy_) return false;
    // Comes before the snapshot is replaced, so that the old gdb is gone and the remembered values
    // of the old program are cleared before the new session fills them.
    if (Live()) Finish(kDebugEndedLine);
    // The watch expressions stay from one session to the next.
    std::vector<WatchValue> watches = std::move(snapshot_.watches);
    // Only the expression carries over; a value or error from the earlier program would be wrong
    // for this one.
    for (WatchValue& watch : watches) watch = WatchValue{watch.expression, {}, false, false};
    snapshot_ = DebugSnapshot{};
    snapshot_.watches = std::move(watches);
    snapshot_.breakpoints = target.breakpoints;
    for (Breakpoint& breakpoint : snapshot_.breakpoints) breakpoint.state = Breakpoint::State::Kept;
    registerNames_.clear();
    SeparateToolOutput(ports_.pane, state_);
    output_ = std::make_unique<ToolOutputStream>(ports_.pane);

    int error = 0;
    std::unique_ptr<IMiTransport> transport;
    if (preparedFor_ == target.debugger + '\n' + target.workDir) {
        transport = std::move(prepared_);
        error = preparedError_;
    } else {
        Discard();
        transport =
            ports_.launcher.Launch(target.debugger, DebuggerArguments(), target.workDir, error);
    }
    preparedFor_.clear();
    if (!transport) {
        ShowLine(NotStartedLine(target.debugger, error));
        return false;
    }
    channel_ = std::make_unique<MiChannel>(std::move(transport));
    // Held to the end of Start, through the run to main, since the waits below handle window
    // events and a click could otherwise send a command into a half-loaded session.
    BusyScope busy(busy_, state_);
    // The order matters: gdb needs the program file first, then the simulator as its target, and
    // only then can the download copy the program into it.
    for (const std::string& command :
         {"-file-exec-and-symbols " + MiQuote(target.program), std::string("-target-select sim"),
          std::string("-target-download")}) {
        const std::optional<MiRecord> answer = Ask(command);
        if (!answer) return false;
        if (answer->resultClass == "error") {
            Finish("** デバッガ: " + ErrorText(*answer));
            return false;
        }
    }
    // The program's entry into main shows whether it has debug information.
    const std::optional<MiRecord> entry = Ask("-break-insert -t main");
    if (!entry) return false;
    // This temporary breakpoint is also the one that stops the program at main after -exec-run. A
    // line of 0 counts as no debug information.
    const std::optional<BreakpointAnswer> main = BreakpointOf(entry->results);
    if (entry->resultClass == "error" || !main || main->line == 0) {
        Finish("** " + target.program +
               " にはデバッグ情報がありません。デバッグ情報付きでコンパイル、リンクしてください");
        return false;
    }
    for (Breakpoint& breakpoint : snapshot_.breakpoints) {
        // Only a session that ended gives nullopt here. A line without code gives an empty string,
        // marks the breakpoint NoCode and does not keep the program from starting.
        if (!InsertBreakpoint(breakpoint, false)) return false;
    }
    RunProgram("-exec-run");
    // RunProgram may have ended the session, for instance when the program exited before it
    // reached main.
    return Live();
}

void DebugSession::Continue() { Resume("-exec-continue"); }

void DebugSession::StepOver() { Resume("-exec-next"); }

void DebugSession::StepInto() { Resume("-exec-step"); }

void DebugSession::StepOut() { Resume("-exec-finish"); }

// A request that comes while another command waits is dropped, not queued.
void DebugSession::Resume(const std::string& command) {
    if (!Live() || busy_) return;
    BusyScope busy(busy_, state_);
    RunProgram(command);
}

void DebugSession::RunToLine(const std::string& file, int line) {
    if (!Live() || busy_) return;
    BusyScope busy(busy_, state_);
    Breakpoint target{file, line, Breakpoint::State::Kept};
    // Works on a local breakpoint, so the user's list in the snapshot never shows this one.
    const std::optional<std::string> number = InsertBreakpoint(target, true);
    if (!number) return;
    if (target.state != Breakpoint::State::Set) {
        ShowLine("** " + file + "(" + std::to_string(line) +
                 ") にはコードがないので、そこまで実行できません");
        return;
    }
    // When the line was reached, gdb has already removed the temporary breakpoint and refuses the
    // deletion; that answer is ignored on purpose, as Ask puts no gdb error in the pane.
    RunProgram("-exec-continue");
    // A stop before the line leaves its temporary breakpoint behind.
    if (Live()) Ask("-break-delete " + *number);
}

// Called from an event handled inside RunProgram's wait, so busy_ is expected to be true here and
// running_ decides. The resulting stop arrives in that wait, and TakeStop knows it by SIGINT.
void DebugSession::Pause() {
    if (channel_ && running_) channel_->Interrupt();
}

// During a command this only leaves a request: Live() is still true on return, and the session
// ends when the waiting command sees the request through the endRequested hook.
void DebugSession::End() {
    if (busy_) {
        // The command that waits ends the session once it hears this.
        state_.Stop.Request();
        return;
    }
    if (Live()) Finish(kDebugEndedLine);
}

// Needs a live channel and a BusyScope held by the caller. On return the program has stopped, has
// refused to run, or the session is over.
void DebugSession::RunProgram(const std::string& command) {
    // Steps go from the innermost frame, whichever frame the views show.
    if (snapshot_.selectedFrame != 0) {
        if (!Ask("-stack-select-frame 0")) return;
        snapshot_.selectedFrame = 0;
    }
    const std::optional<MiRecord> answer = Ask(command);
    if (!answer) return;
    // A refused command has not moved the program, so the phase and the values shown stay as they
    // are.
    if (answer->resultClass == "error") {
        ShowLine("** デバッガ: " + ErrorText(*answer));
        return;
    }
    // Set before programRuns is called, so a pause enabled by that callback works from the start.
    running_ = true;
    snapshot_.phase = DebugPhase::Running;
    ports_.status.SetActivityText(kDebugRunningText);
    if (programRuns) programRuns();
    MiRecord stopped;
    const MiWaitEnd end = channel_->WaitForAsync("stopped", hooks_, kRunLimit, stopped);
    // Cleared before TakeStop sends its queries, so that a late Pause does not interrupt gdb while
    // it reads values.
    running_ = false;
    ports_.status.SetActivityText("");
    switch (end) {
        case MiWaitEnd::Answered: TakeStop(stopped); return;
        case MiWaitEnd::EndRequested: Finish(kDebugEndedLine); return;
        case MiWaitEnd::DebuggerEnded: Finish("** デバッガが終了しました"); return;
        case MiWaitEnd::TimedOut: Finish(kDebugEndedLine); return;
    }
}

// After nullopt the channel is gone and Finish has cleared the breakpoint numbers, variable
// objects and previous values; a caller must not go on using references or iterators into them.
std::optional<MiRecord> DebugSession::Ask(const std::string& command) {
    if (!channel_) return std::nullopt;
    MiRecord result;
    switch (channel_->Command(command, hooks_, kAnswerLimit, result)) {
        case MiWaitEnd::Answered: return result;
        case MiWaitEnd::EndRequested: Finish(kDebugEndedLine); break;
        case MiWaitEnd::DebuggerEnded: Finish("** デバッガが終了しました"); break;
        case MiWaitEnd::TimedOut:
            // The command may hold a long watch expression, so only its first 200 bytes go into
            // the line.
            Finish("** デバッガが応答しません (" + command.substr(0, 200) + ")");
            break;
    }
    return std::nullopt;
}

std::optional<MiValue> DebugSession::Done(const std::string& command, bool showError) {
    std::optional<MiRecord> answer = Ask(command);
    if (!answer) return std::nullopt;
    if (answer->resultClass != "done") {
        if (showError) ShowLine("** デバッガ: " + ErrorText(*answer));
        return std::nullopt;
    }
    return std::move(answer->results);
}

void DebugSession::TakeStop(const MiRecord& stopped) {
    const std::string reason = stopped.results.Text("reason");
    // Covers exited, exited-normally and exited-signalled. A normal exit brings no exit-code, so
    // the result keeps its initial 0.
    if (reason.starts_with("exited")) {
        ProgramRunResult result{ProgramEnd::Exited, 0, {}};
        if (reason == "exited-signalled") {
            result = {ProgramEnd::Fault, 0, stopped.results.Text("signal-name")};
        } else if (const std::optional<long long> code =
                       IntegerOf(stopped.results.Text("exit-code"))) {
            result.exitCode = static_cast<int>(*code);
        }
        snapshot_.exitCode = result.exitCode;
        Finish(ProgramEndLine(result, std::chrono::seconds(0)));
        // Must follow Finish, which sets the phase to Idle; the other way round the exit would not
        // show.
        snapshot_.phase = DebugPhase::Exited;
        return;
    }
    snapshot_.phase = DebugPhase::Stopped;
    snapshot_.stopReason = reason;
    if (const MiValue* frame = stopped.results.Find("frame"))
        snapshot_.where = PlaceOfFrame(*frame);
    if (reason == "signal-received") {
        const std::string name = stopped.results.Text("signal-name");
        // SIGINT is the pause the user asked for; any other is a fault.
        if (name != "SIGINT") {
            ShowLine("** プログラムがシグナル " + name + " (" +
                     stopped.results.Text("signal-meaning") +
                     ") で停止しました: " + snapshot_.where.address);
        }
    }
    snapshot_.selectedFrame = 0;
    Refresh();
}

// Frames come first because RefreshVariables takes the function's name from them. Live() is tested
// after each part since any query may end the session; a mere gdb error leaves the older frames in
// place and the rest is still read.
void DebugSession::Refresh() {
    DeleteVariableObjects();
    // Both ends of the range are included: 0 to 99 gives the 100 frames of kMaxFrames.
    if (const std::optional<MiValue> stack =
            Done("-stack-list-frames 0 " + std::to_string(kMaxFrames - 1), false)) {
        snapshot_.frames = FramesOf(*stack);
    } else if (!Live()) {
        return;
    }
    RefreshVariables();
    if (!Live()) return;
    RefreshRegisters();
    if (!Live()) return;
    RefreshWatches();
}

void DebugSession::RefreshVariables() {
    std::vector<VariableValue> variables;
    if (const std::optional<MiValue> list = Done("-stack-list-variables --simple-values", false))
        variables = VariablesOf(*list);
    if (!Live()) return;
    // The frame list may be empty when gdb could not give one; the place from the stop record then
    // supplies the function.
    const std::string function = snapshot_.selectedFrame < static_cast<int>(snapshot_.frames.size())
                                     ? snapshot_.frames[snapshot_.selectedFrame].place.function
                                     : snapshot_.where.function;
    const bool innermost = snapshot_.selectedFrame == 0;
    std::map<std::string, std::string> values;
    for (VariableValue& variable : variables) {
        if (variable.value == "{...}") {
            // An aggregate: its summary, as far as gdb's print limits go.
            if (const std::optional<MiValue> value =
                    Done("-data-evaluate-expression " + MiQuote(variable.name), false)) {
                variable.value = value->Text("value");
            }
            if (!Live()) return;
        }
        // Cut before it is compared and stored, so changed refers to the text the view shows.
        variable.value = Bounded(std::move(variable.value));
        const std::string key = function + "\n" + variable.name;
        // Marks need two successive stops in the same function. If n goes from 1 to 2 by a step
        // within main it is marked; after a stop inside f, the first stop back in main marks
        // nothing.
        if (innermost && function == previousFunction_) {
            const auto previous = previousVariables_.find(key);
            variable.changed =
                previous != previousVariables_.end() && previous->second != variable.value;
        }
        values[key] = variable.value;
    }
    // Looking at an outer frame neither sets marks nor replaces the stored values, so the next
    // stop is still compared with the last innermost frame.
    if (innermost) {
        previousVariables_ = std::move(values);
        previousFunction_ = function;
    }
    snapshot_.variables = std::move(variables);
}

void DebugSession::RefreshRegisters() {
    // Asked once per session, as Start clears the names.
    if (registerNames_.empty()) {
        const std::optional<MiValue> names = Done("-data-list-register-names", false);
        if (!names) return;
        registerNames_ = RegisterNamesOf(*names);
    }
    std::vector<std::pair<std::string, int>> wanted;
    for (const std::string& name : WantedRegisters()) {
        // A register's position in gdb's list is its number, which the value query takes and
        // returns, so blank entries must not be squeezed out of registerNames_.
        const auto found = std::find(registerNames_.begin(), registerNames_.end(), name);
        if (found != registerNames_.end())
            wanted.emplace_back(name, static_cast<int>(found - registerNames_.begin()));
    }
    std::map<int, std::string> values;
    // Integer registers in hexadecimal, floating-point ones as numbers.
    for (const bool floating : {false, true}) {
        std::string command =
            std::string("-data-list-register-values --skip-unavailable ") + (floating ? "N" : "x");
        bool any = false;
        for (const auto& [name, number] : wanted) {
            // Only fr0 to fr15 are read as numbers; fpul and fpscr do not begin with "fr" and
            // appear in hexadecimal with the integer registers.
            if (name.starts_with("fr") == floating) {
                command += " " + std::to_string(number);
                any = true;
            }
        }
        // Without any register number gdb would send the values of all registers, so an empty
        // group is not asked for.
        if (!any) continue;
        if (const std::optional<MiValue> list = Done(command, false)) {
            for (auto& [number, value] : RegisterValuesOf(*list)) values[number] = value;
        }
        if (!Live()) return;
    }
    std::vector<RegisterValue> registers;
    std::map<std::string, std::string> now;
    // Walks wanted and not the map, to keep the view's order; a register gdb skipped as
    // unavailable has no value and is left out.
    for (const auto& [name, number] : wanted) {
        const auto value = values.find(number);
        if (value == values.end()) continue;
        RegisterValue shown{name, value->second, false};
        const auto previous = previousRegisters_.find(name);
        shown.changed = previous != previousRegisters_.end() && previous->second != shown.value;
        now[name] = shown.value;
        registers.push_back(std::move(shown));
    }
    previousRegisters_ = std::move(now);
    snapshot_.registers = std::move(registers);
}

void DebugSession::RefreshWatches() {
    std::map<std::string, std::string> now;
    // This loop holds a reference into the vector while Ask handles window events. AddWatch and
    // RemoveWatch refuse to work while busy_ is set, which keeps the reference valid.
    for (WatchValue& watch : snapshot_.watches) {
        const std::optional<MiRecord> answer =
            Ask("-data-evaluate-expression " + MiQuote(watch.expression));
        if (!answer) return;
        watch.error = answer->resultClass != "done";
        watch.value = Bounded(watch.error ? ErrorText(*answer) : answer->results.Text("value"));
        const auto previous = previousWatches_.find(watch.expression);
        watch.changed =
            !watch.error && previous != previousWatches_.end() && previous->second != watch.value;
        // A failed watch is not remembered: if x is 3, then out of scope, then 5, the 5 is not
        // marked as changed.
        if (!watch.error) now[watch.expression] = watch.value;
    }
    previousWatches_ = std::move(now);
}

void DebugSession::DeleteVariableObjects() {
    std::vector<std::string> objects;
    // Ask may end the session, and Finish clears variableObjects_; looping over a local list keeps
    // that from destroying the strings in use.
    objects.swap(variableObjects_);
    for (const std::string& object : objects) {
        if (!Live()) return;
        Ask("-var-delete " + MiQuote(object));
    }
}

// Returns nullopt when the session ended, an empty string when no breakpoint is left at the line,
// and otherwise gdb's number for it. The caller's breakpoint gets the matching state.
std::optional<std::string> DebugSession::InsertBreakpoint(Breakpoint& breakpoint, bool temporary) {
    const std::optional<MiRecord> answer =
        Ask(std::string("-break-insert ") + (temporary ? "-t " : "") + "--source " +
            MiQuote(breakpoint.file) + " --line " + std::to_string(breakpoint.line));
    if (!answer) return std::nullopt;
    breakpoint.state = Breakpoint::State::NoCode;
    if (answer->resultClass != "done") return std::string();
    const std::optional<BreakpointAnswer> set = BreakpointOf(answer->results);
    if (!set) return std::string();
    if (set->line != breakpoint.line) {
        // gdb moved it to the next line with code: this one holds none.
        if (!Ask("-break-delete " + set->number)) return std::nullopt;
        return std::string();
    }
    breakpoint.state = Breakpoint::State::Set;
    // Temporary ones are not recorded, because gdb drops them by itself once they are hit.
    if (!temporary) breakpointNumbers_[{breakpoint.file, breakpoint.line}] = set->number;
    return set->number;
}

void DebugSession::ToggleBreakpoint(const std::string& file, int line) {
    // The busy_ test also protects Start, which loops over this vector while its waits handle
    // events.
    if (busy_ || line <= 0 || file.empty()) return;
    std::vector<Breakpoint>& breakpoints = snapshot_.breakpoints;
    const auto found =
        std::find_if(breakpoints.begin(), breakpoints.end(),
                     [&](const Breakpoint& b) { return b.file == file && b.line == line; });
    if (found != breakpoints.end()) {
        breakpoints.erase(found);
        const auto number = breakpointNumbers_.find({file, line});
        if (number != breakpointNumbers_.end()) {
            // Copied first, since erasing the entry destroys the string the iterator points to.
            const std::string gdbNumber = number->second;
            breakpointNumbers_.erase(number);
            if (Live()) {
                BusyScope busy(busy_, state_);
                Ask("-break-delete " + gdbNumber);
            }
        }
        return;
    }
    Breakpoint breakpoint{file, line, Breakpoint::State::Kept};
    if (Live()) {
        BusyScope busy(busy_, state_);
        if (!InsertBreakpoint(breakpoint, false)) return;
    }
    snapshot_.breakpoints.push_back(breakpoint);
}

// Level 0 is the innermost frame. The variable objects were made for the frame shown until now, so
// they go first, and selectedFrame changes only after gdb has accepted the new one.
void DebugSession::SelectFrame(int level) {
    if (!Live() || busy_ || level < 0 || level >= static_cast<int>(snapshot_.frames.size())) return;
    BusyScope busy(busy_, state_);
    DeleteVariableObjects();
    if (!Done("-stack-select-frame " + std::to_string(level), false)) return;
    snapshot_.selectedFrame = level;
    RefreshVariables();
}

std::vector<VariableValue> DebugSession::Children(const std::string& handle) {
    std::vector<VariableValue> children;
    if (!Live() || busy_ || handle.empty()) return children;
    BusyScope busy(busy_, state_);
    std::string object = handle;
    // A handle with "e:" carries an expression that has no gdb object yet, so one is created in
    // the selected frame; any other handle is passed on as the name of an existing object.
    if (handle.starts_with("e:")) {
        // The counter is not reset between stops or sessions, so a name such as k3 is not given
        // out twice by this object.
        object = "k" + std::to_string(nextVariableObject_++);
        if (!Done("-var-create " + object + " * " + MiQuote(handle.substr(2)), false))
            return children;
        // Recorded so that the next stop or frame change deletes it; gdb deletes its children with
        // it.
        variableObjects_.push_back(object);
    }
    const std::optional<MiValue> list = Done(
        "-var-list-children --all-values " + MiQuote(object) + " 0 " + std::to_string(kMaxChildren),
        false);
    if (!list) return children;
    children = ChildrenOf(*list);
    for (VariableValue& child : children) child.value = Bounded(std::move(child.value));
    // numchild counts what came; with more to come, the whole number is asked for.
    long long count = IntegerOf(list->Text("numchild")).value_or(0);
    if (list->Text("has_more") == "1") {
        if (const std::optional<MiValue> all =
                Done("-var-info-num-children " + MiQuote(object), false))
            count = std::max(count, IntegerOf(all->Text("numchild")).value_or(0));
    }
    // For an array of 1200 elements gdb sends 500 and has_more; the second query gives 1200, and
    // the closing entry tells of 700 left out. If no larger count is known, that entry names no
    // number.
    if (count > static_cast<long long>(children.size()) || list->Text("has_more") == "1") {
        VariableValue rest;
        rest.name = "...";
        rest.value = count > static_cast<long long>(children.size())
                         ? "（残り " +
                               std::to_string(count - static_cast<long long>(children.size())) +
                               " 個は省略）"
                         : "（以下省略）";
        children.push_back(std::move(rest));
    }
    return children;
}

MemoryBlock DebugSession::ReadMemory(const std::string& expression, int bytes) {
    MemoryBlock block;
    if (!Live() || busy_) {
        block.error = "デバッグ中ではありません";
        return block;
    }
    BusyScope busy(busy_, state_);
    // A request for 0 or fewer bytes reads 1, and one for 100000 reads 65536.
    bytes = std::clamp(bytes, 1, 65536);
    const std::optional<MiRecord> answer =
        Ask("-data-read-memory-bytes " + MiQuote(expression) + " " + std::to_string(bytes));
    if (!answer) {
        block.error = "デバッガが終了しました";
        return block;
    }
    if (answer->resultClass != "done") {
        block.error = ErrorText(*answer);
        return block;
    }
    if (std::optional<MemoryBlock> read = MemoryOf(answer->results)) return *read;
    block.error = "メモリを読めません";
    return block;
}

// Evaluated now only at a stop; otherwise the expression just waits in the list for the next
// Refresh.
void DebugSession::AddWatch(const std::string& expression) {
    if (expression.empty() || busy_) return;
    snapshot_.watches.push_back(WatchValue{expression, {}, false, false});
    if (Live() && snapshot_.phase == DebugPhase::Stopped) {
        BusyScope busy(busy_, state_);
        RefreshWatches();
    }
}

// The previous values are kept by expression, not by index, so the watches that move up keep their
// own history.
void DebugSession::RemoveWatch(std::size_t index) {
    if (busy_ || index >= snapshot_.watches.size()) return;
    snapshot_.watches.erase(snapshot_.watches.begin() + static_cast<std::ptrdiff_t>(index));
}

// Receives the records that arrive during a wait without being its answer. Only the program's own
// output is used; the rest is dropped.
void DebugSession::HandleOther(const MiRecord& record) {
    if (record.type == MiRecordType::TargetStream && output_) {
        // A NUL in the program's output ends nothing: it is left out.
        std::string text = record.text;
        std::erase(text, '\0');
        output_->Feed(text);
    }
}

// Ends the output shown so far, adds the line, and opens a new stream for what the program writes
// next. It also works before any session has made a stream.
void DebugSession::ShowLine(const std::string& line) {
    if (!output_) output_ = std::make_unique<ToolOutputStream>(ports_.pane);
    output_->Finish();
    output_->AppendOwnLine(line);
    output_ = std::make_unique<ToolOutputStream>(ports_.pane);
}

// Clears what belongs to one gdb process, so the next session neither deletes by old numbers nor
// marks changes against old values. The breakpoints and watches stay, as do the last frames,
// variables and registers until Start replaces the snapshot.
void DebugSession::Finish(const std::string& line) {
    if (channel_) channel_->Kill();
    channel_.reset();
    running_ = false;
    snapshot_.phase = DebugPhase::Idle;
    breakpointNumbers_.clear();
    variableObjects_.clear();
    previousVariables_.clear();
    previousRegisters_.clear();
    previousWatches_.clear();
    previousFunction_.clear();
    for (Breakpoint& breakpoint : snapshot_.breakpoints) breakpoint.state = Breakpoint::State::Kept;
    ports_.status.SetActivityText("");
    ShowLine(line);
}

}  // namespace kobaru

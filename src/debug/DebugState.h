#pragma once
// What a debug session knows about the program it holds, as plain records:
// where it stopped, its call stack, the variables of the frame shown, the
// CPU's registers, the watch expressions and the breakpoints. The window's
// debug view shows these and nothing else; it never talks to the debugger.
#include <cstdint>
#include <string>
#include <vector>

namespace kobaru {

enum class DebugPhase {
    Idle,     // no session
    Running,  // the program runs (a continue, a step in progress)
    Stopped,  // stopped at `where`
    Exited,   // the program ended: exitCode holds its status
};

struct SourcePlace {
    std::string file;      // the path as the debug information gives it, made absolute
    int line = 0;          // 1-based; 0 when no source line is known
    std::string function;  // "" when unknown
    std::string address;   // "0x8c010234"
};

struct StackFrame {
    int level = 0;  // 0 is the innermost
    SourcePlace place;
};

// One variable, or a member or element of one. Structures, unions, arrays
// and pointers have children, fetched when the view expands them
// (DebugSession::Children), a bounded number at a time.
struct VariableValue {
    std::string name;   // "count", "[3]", "next"
    std::string type;   // "int", "struct node *"
    std::string value;  // as gdb shows it; "{...}" for an aggregate
    // The handle that names it to the session for its children; "" for a
    // value without children.
    std::string handle;
    int childCount = 0;
    bool isArgument = false;
    // Its value differs from the one it had at the previous stop.
    bool changed = false;
};

struct RegisterValue {
    std::string name;   // "r0", "pc", "sr", "fr3"
    std::string value;  // hexadecimal ("0x0000002a"); floating-point registers as gdb gives them
    bool changed = false;
};

// The status register's fields, decoded from its value.
struct StatusRegisterBits {
    bool t = false, s = false, q = false, m = false;
    int interruptMask = 0;  // I3..I0
};
StatusRegisterBits DecodeStatusRegister(std::uint32_t sr);

struct WatchValue {
    std::string expression;
    std::string value;  // or the debugger's error text when error is set
    bool error = false;
    bool changed = false;
};

struct Breakpoint {
    std::string file;  // absolute path
    int line = 0;
    enum class State {
        Set,     // the debugger holds it at that line
        NoCode,  // the line holds no code (any more): the debugger does not stop there
        Kept,    // no session: as kept in the project's breakpoint file
    };
    State state = State::Kept;
};

struct DebugSnapshot {
    DebugPhase phase = DebugPhase::Idle;
    SourcePlace where;       // valid when Stopped
    std::string stopReason;  // "breakpoint-hit", "end-stepping-range", "signal-received", ...
    int exitCode = 0;        // valid when Exited
    std::vector<StackFrame> frames;
    int selectedFrame = 0;
    std::vector<VariableValue> variables;  // arguments first, then locals, of the selected frame
    std::vector<RegisterValue> registers;
    std::vector<WatchValue> watches;
    std::vector<Breakpoint> breakpoints;
};

// A block of the program's memory as read for the memory view.
struct MemoryBlock {
    std::uint64_t address = 0;
    std::vector<std::uint8_t> bytes;
    std::string error;  // the debugger's text when nothing could be read
};

}  // namespace kobaru

#pragma once
// What gdb's answers hold, read into the session's plain records. Every
// field may be missing or odd in a record: a missing one reads as empty or
// zero, never as a failure.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "debug/DebugState.h"
#include "debug/MiRecord.h"

namespace kobaru {

// A frame={addr,func,file,fullname,line} tuple: the full name when gdb knows
// it, else the file as the debug information names it.
SourcePlace PlaceOfFrame(const MiValue& frame);

// ^done,stack=[frame={level,...},...]
std::vector<StackFrame> FramesOf(const MiValue& results);

// ^done,variables=[{name,arg,type,value},...] of -stack-list-variables
// --simple-values: an aggregate comes without a value. Arguments first, in
// the order gdb gives them, then the locals.
std::vector<VariableValue> VariablesOf(const MiValue& results);

// Whether a variable of that type has members or elements to show: a
// structure, union or array (gdb gives it no simple value), or a pointer to
// data or to an array.
bool HasChildren(const std::string& type, bool hasSimpleValue);

// ^done,numchild,children=[child={name,exp,numchild,value,type},...],has_more
// of -var-list-children --all-values. An element's name is shown "[3]".
std::vector<VariableValue> ChildrenOf(const MiValue& results);

// ^done,register-names=[...]: the name of each register number ("" for a
// number without a register).
std::vector<std::string> RegisterNamesOf(const MiValue& results);

// ^done,register-values=[{number,value},...]
std::vector<std::pair<int, std::string>> RegisterValuesOf(const MiValue& results);

// ^done,memory=[{begin,offset,end,contents},...]: the first block, as bytes.
std::optional<MemoryBlock> MemoryOf(const MiValue& results);

// ^done,bkpt={number,line,fullname,...} (gdb 13 may give the line in its
// locations=[...] instead).
struct BreakpointAnswer {
    std::string number;
    int line = 0;  // 0 when the breakpoint has no source line
    std::string file;
};
std::optional<BreakpointAnswer> BreakpointOf(const MiValue& results);

// An integer field ("34", "0x1f", "07" as gdb writes exit codes); nullopt
// when it is missing or not a number.
std::optional<long long> IntegerOf(std::string_view text);

}  // namespace kobaru

/*
 * Turns parsed gdb result trees into the plain structs of a debug session. Each reader looks up
 * one named list or tuple, walks its items and converts the fields; without that list it returns
 * an empty vector or nullopt. Numbers pass through IntegerOf, whose nullopt each caller replaces
 * with a default, a skipped entry or an empty answer. Ranges are checked or capped before line
 * numbers, child counts and register numbers are narrowed to int.
 */
#include "debug/GdbRecords.h"

#include <charconv>

#include "text/TextRules.h"

namespace kobaru {

namespace {

// Missing, unreadable, zero, negative or very large values all become 0, which stands for "no
// source line". The upper bound also keeps the cast within int.
int LineOf(const MiValue& value) {
    const std::optional<long long> line = IntegerOf(value.Text("line"));
    return line && *line > 0 && *line < 100000000 ? static_cast<int>(*line) : 0;
}

}  // namespace

std::optional<long long> IntegerOf(std::string_view text) {
    // At least one character must follow the prefix. A bare "0x" is read as decimal, stops at the
    // 'x' and gives nullopt.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex) {
        text.remove_prefix(2);
        // from_chars takes a minus sign in any base; a hexadecimal one has none.
        if (text.front() == '-') return std::nullopt;
    }
    // Decimal also with leading zeros: gdb writes exit codes as "07".
    long long value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, hex ? 16 : 10);
    // The whole text has to be consumed: "34" gives 34, "34 " gives nullopt. Values beyond the
    // range of long long are refused through `error`.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

SourcePlace PlaceOfFrame(const MiValue& frame) {
    SourcePlace place;
    place.file = frame.Text("fullname");
    if (place.file.empty()) place.file = frame.Text("file");
    place.line = LineOf(frame);
    place.function = frame.Text("func");
    place.address = frame.Text("addr");
    return place;
}

std::vector<StackFrame> FramesOf(const MiValue& results) {
    std::vector<StackFrame> frames;
    const MiValue* stack = results.Find("stack");
    if (stack == nullptr) return frames;
    for (const MiItem& item : stack->items) {
        StackFrame frame;
        const std::optional<long long> level = IntegerOf(item.value.Text("level"));
        // Without a level the position in the list stands in: the third frame gets 2.
        frame.level = level ? static_cast<int>(*level) : static_cast<int>(frames.size());
        frame.place = PlaceOfFrame(item.value);
        frames.push_back(std::move(frame));
    }
    return frames;
}

bool HasChildren(const std::string& type, bool hasSimpleValue) {
    if (!hasSimpleValue) return true;
    // A pointer to data ("struct node *", "char *") or to an array
    // ("int (*)[100]"), not to a function ("int (*)(int)").
    if (type.find("(*)[") != std::string::npos) return true;
    // Trailing blanks are skipped before looking for the '*'. "int *" passes, "int" fails, and any
    // type with a '(' that got past the array test above is refused.
    std::size_t end = type.size();
    while (end > 0 && type[end - 1] == ' ') --end;
    return end > 0 && type[end - 1] == '*' && type.find('(') == std::string::npos;
}

std::vector<VariableValue> VariablesOf(const MiValue& results) {
    std::vector<VariableValue> arguments, locals;
    const MiValue* variables = results.Find("variables");
    if (variables == nullptr) return arguments;
    for (const MiItem& item : variables->items) {
        VariableValue variable;
        variable.name = item.value.Text("name");
        variable.type = item.value.Text("type");
        // Find rather than Text, because Text returns "" both for a missing field and for an empty
        // value, and only a missing one marks an aggregate.
        const MiValue* value = item.value.Find("value");
        variable.value = value != nullptr ? value->text : "{...}";
        variable.isArgument = item.value.Text("arg") == "1";
        // The 1 is only a flag that there is something to expand; this record carries no count.
        variable.childCount = HasChildren(variable.type, value != nullptr) ? 1 : 0;
        // The "e:" prefix marks a handle built from the variable's name, as in "e:node". Handles
        // from ChildrenOf are gdb's own names, without that prefix.
        if (variable.childCount > 0) variable.handle = "e:" + variable.name;
        (variable.isArgument ? arguments : locals).push_back(std::move(variable));
    }
    arguments.insert(arguments.end(), std::make_move_iterator(locals.begin()),
                     std::make_move_iterator(locals.end()));
    return arguments;
}

std::vector<VariableValue> ChildrenOf(const MiValue& results) {
    std::vector<VariableValue> children;
    const MiValue* list = results.Find("children");
    if (list == nullptr) return children;
    for (const MiItem& item : list->items) {
        VariableValue child;
        std::string expression = item.value.Text("exp");
        // A C member name cannot begin with a digit, so a leading digit means an array index: "3"
        // is shown as "[3]", "next" stays "next".
        const bool element = !expression.empty() && (expression[0] >= '0' && expression[0] <= '9');
        child.name = element ? "[" + expression + "]" : expression;
        child.type = item.value.Text("type");
        child.value = item.value.Text("value");
        const std::optional<long long> count = IntegerOf(item.value.Text("numchild"));
        // Capped at 2^30 so the count fits an int. A missing or negative count becomes 0, and the
        // child then gets no handle.
        child.childCount = count && *count > 0 ? static_cast<int>(std::min(*count, 1LL << 30)) : 0;
        if (child.childCount > 0) child.handle = item.value.Text("name");
        children.push_back(std::move(child));
    }
    return children;
}

std::vector<std::string> RegisterNamesOf(const MiValue& results) {
    std::vector<std::string> names;
    if (const MiValue* list = results.Find("register-names")) {
        // Empty names are kept too: a name's position in the vector is its register number, so
        // dropping one would shift all that follow.
        for (const MiItem& item : list->items) names.push_back(item.value.text);
    }
    return names;
}

std::vector<std::pair<int, std::string>> RegisterValuesOf(const MiValue& results) {
    std::vector<std::pair<int, std::string>> values;
    if (const MiValue* list = results.Find("register-values")) {
        for (const MiItem& item : list->items) {
            const std::optional<long long> number = IntegerOf(item.value.Text("number"));
            // An entry without a usable number is skipped alone; the others are still returned.
            if (!number || *number < 0 || *number > 100000) continue;
            values.emplace_back(static_cast<int>(*number), item.value.Text("value"));
        }
    }
    return values;
}

std::optional<MemoryBlock> MemoryOf(const MiValue& results) {
    const MiValue* list = results.Find("memory");
    if (list == nullptr || list->items.empty()) return std::nullopt;
    const MiValue& block = list->items.front().value;
    const std::optional<long long> begin = IntegerOf(block.Text("begin"));
    const std::optional<long long> offset = IntegerOf(block.Text("offset"));
    if (!begin) return std::nullopt;
    MemoryBlock memory;
    // Added as unsigned values, with a missing offset counted as 0: begin 0x8c010000 and offset
    // 0x10 give 0x8c010010.
    memory.address =
        static_cast<std::uint64_t>(*begin) + static_cast<std::uint64_t>(offset.value_or(0));
    const std::string contents = block.Text("contents");
    // Two digits make one byte: "2a00f" gives 0x2a and 0x00, and the odd last digit is ignored. A
    // pair that is not hexadecimal ends the loop, keeping the bytes before it.
    for (std::size_t i = 0; i + 1 < contents.size(); i += 2) {
        const int high = HexDigitValue(contents[i]);
        const int low = HexDigitValue(contents[i + 1]);
        if (high < 0 || low < 0) break;
        memory.bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return memory;
}

std::optional<BreakpointAnswer> BreakpointOf(const MiValue& results) {
    const MiValue* bkpt = results.Find("bkpt");
    if (bkpt == nullptr) return std::nullopt;
    BreakpointAnswer answer;
    answer.number = bkpt->Text("number");
    answer.line = LineOf(*bkpt);
    answer.file = bkpt->Text("fullname");
    // Only the first location is used, and file and line are both taken from it so that they
    // belong together.
    if (answer.line == 0) {
        if (const MiValue* locations = bkpt->Find("locations");
            locations != nullptr && !locations->items.empty()) {
            answer.line = LineOf(locations->items.front().value);
            answer.file = locations->items.front().value.Text("fullname");
        }
    }
    return answer;
}

}  // namespace kobaru

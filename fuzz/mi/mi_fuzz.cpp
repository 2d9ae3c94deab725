// Any bytes through the GDB/MI reader, checked against what it promises:
// - it reads nothing outside the line (AddressSanitizer watches) and keeps
//   nothing past its limits;
// - whether a line is well-formed does not depend on the limits, and small
//   limits keep what they keep as the wide ones do;
// - a record written back with MiQuote reads as the same record;
// - any bytes quoted by MiQuote read back as those bytes;
// - the line splitter gives the same lines whatever pieces the bytes come in.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "debug/MiRecord.h"

using namespace kobaru;

namespace {

MiLimits Small() {
    MiLimits limits;
    limits.maxDepth = 3;
    limits.maxItems = 4;
    limits.maxText = 8;
    return limits;
}

MiLimits Unbounded() {
    MiLimits limits;
    limits.maxDepth = SIZE_MAX;
    limits.maxItems = SIZE_MAX;
    limits.maxText = SIZE_MAX;
    return limits;
}

// Aborts unless every value keeps within the limits; `depth` is the value's own.
void CheckBounds(const MiValue& value, const MiLimits& limits, std::size_t depth) {
    if (value.kind == MiValue::Kind::Const) {
        if (value.text.size() > limits.maxText || !value.items.empty()) std::abort();
        return;
    }
    if (depth > limits.maxDepth || value.items.size() > limits.maxItems || !value.text.empty())
        std::abort();
    for (const MiItem& item : value.items) CheckBounds(item.value, limits, depth + 1);
}

// Aborts unless `part` is `whole` shortened to at most `max` bytes, at
// most three fewer (a UTF-8 character left out whole); `cut` is set when
// it is shorter.
void CheckText(std::string_view part, std::string_view whole, std::size_t max, bool& cut) {
    if (whole.size() <= max) {
        if (part != whole) std::abort();
        return;
    }
    if (part.size() > max || part.size() + 3 < max || whole.substr(0, part.size()) != part)
        std::abort();
    cut = true;
}

// Aborts unless `part`, read with `limits`, is `whole`, read without them,
// with what the limits leave out left out: every tuple or list deeper than
// maxDepth, every item past maxItems, every byte past maxText.
void CheckPart(const MiValue& part, const MiValue& whole, const MiLimits& limits, std::size_t depth,
               bool& cut) {
    if (part.kind != whole.kind) std::abort();
    CheckText(part.text, whole.text, limits.maxText, cut);
    std::size_t kept = 0;
    for (const MiItem& item : whole.items) {
        const bool container = item.value.kind != MiValue::Kind::Const;
        if (kept == limits.maxItems || (container && depth + 1 > limits.maxDepth)) {
            cut = true;
            continue;
        }
        if (kept == part.items.size() || part.items[kept].name != item.name) std::abort();
        CheckPart(part.items[kept].value, item.value, limits, depth + 1, cut);
        ++kept;
    }
    if (kept != part.items.size()) std::abort();
}

bool Same(const MiValue& a, const MiValue& b) {
    if (a.kind != b.kind || a.text != b.text || a.items.size() != b.items.size()) return false;
    for (std::size_t i = 0; i < a.items.size(); ++i)
        if (a.items[i].name != b.items[i].name || !Same(a.items[i].value, b.items[i].value))
            return false;
    return true;
}

void Write(const MiValue& value, std::string& out) {
    if (value.kind == MiValue::Kind::Const) {
        out += MiQuote(value.text);
        return;
    }
    out += value.kind == MiValue::Kind::Tuple ? '{' : '[';
    for (std::size_t i = 0; i < value.items.size(); ++i) {
        if (i > 0) out += ',';
        if (!value.items[i].name.empty()) out += value.items[i].name + "=";
        Write(value.items[i].value, out);
    }
    out += value.kind == MiValue::Kind::Tuple ? '}' : ']';
}

// The record as gdb would print it, its strings quoted by MiQuote.
std::string Write(const MiRecord& record) {
    std::string out;
    if (record.token) out += std::to_string(*record.token);
    switch (record.type) {
        case MiRecordType::Result: out += '^'; break;
        case MiRecordType::ExecAsync: out += '*'; break;
        case MiRecordType::StatusAsync: out += '+'; break;
        case MiRecordType::NotifyAsync: out += '='; break;
        case MiRecordType::ConsoleStream: return "~" + MiQuote(record.text);
        case MiRecordType::TargetStream: return "@" + MiQuote(record.text);
        case MiRecordType::LogStream: return "&" + MiQuote(record.text);
        case MiRecordType::Prompt: return "(gdb) ";
        case MiRecordType::Other: return record.text;
    }
    out += record.resultClass;
    for (const MiItem& item : record.results.items) {
        out += ',';
        if (!item.name.empty()) out += item.name + "=";
        Write(item.value, out);
    }
    return out;
}

void CheckRecord(std::string_view line) {
    const MiRecord wide = ParseMiRecord(line, Unbounded());
    std::string_view bare = line;
    if (!bare.empty() && bare.back() == '\r') bare.remove_suffix(1);
    if (wide.type == MiRecordType::Other && (wide.text != bare || wide.truncated)) std::abort();
    for (const MiLimits& limits : {Small(), MiLimits{}}) {
        const MiRecord part = ParseMiRecord(line, limits);
        if (part.type != wide.type || part.token != wide.token ||
            part.resultClass != wide.resultClass)
            std::abort();
        CheckBounds(part.results, limits, 0);
        bool cut = false;
        CheckText(part.text, wide.text, limits.maxText, cut);
        CheckPart(part.results, wide.results, limits, 0, cut);
        if (part.truncated != cut) std::abort();
    }
    if (wide.type == MiRecordType::Other) return;

    const MiRecord again = ParseMiRecord(Write(wide), Unbounded());
    if (again.type != wide.type || again.token != wide.token ||
        again.resultClass != wide.resultClass || again.text != wide.text || again.truncated ||
        !Same(again.results, wide.results))
        std::abort();
}

void CheckQuote(std::string_view bytes) {
    const std::string quoted = MiQuote(bytes);
    const MiRecord stream = ParseMiRecord("~" + quoted, Unbounded());
    if (stream.type != MiRecordType::ConsoleStream || stream.text != bytes) std::abort();
    const MiRecord result = ParseMiRecord("^done,value=" + quoted + "\r", Unbounded());
    if (result.type != MiRecordType::Result || result.results.Text("value") != bytes) std::abort();
}

using Lines = std::vector<std::pair<std::string, bool>>;

// The bytes fed in pieces of 1 to 16 bytes, the size of each picked by the
// byte the one before ended on, the first by `seed`; all of one byte when
// `byteByByte`.
Lines Split(std::string_view bytes, std::size_t maxLine, unsigned seed, bool byteByByte) {
    MiLineSplitter splitter(maxLine);
    Lines lines;
    std::string line;
    bool cut = false;
    unsigned pick = seed;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length =
            byteByByte ? 1 : std::min<std::size_t>(1 + pick % 16, bytes.size() - at);
        splitter.Feed(bytes.substr(at, length));
        at += length;
        pick = static_cast<unsigned char>(bytes[at - 1]);
        if (pick % 3 == 0)
            while (splitter.Next(line, cut)) lines.emplace_back(line, cut);
    }
    while (splitter.Next(line, cut)) lines.emplace_back(line, cut);
    return lines;
}

void CheckSplitter(std::string_view bytes, std::size_t maxLine) {
    MiLineSplitter splitter(maxLine);
    splitter.Feed(bytes);
    Lines whole;
    std::string line;
    bool cut = false;
    while (splitter.Next(line, cut)) {
        if (line.size() > maxLine || (cut && line.size() != maxLine)) std::abort();
        if (line.find('\n') != std::string::npos) std::abort();
        whole.emplace_back(line, cut);
    }
    if (Split(bytes, maxLine, 0, true) != whole) std::abort();
    for (const unsigned seed : {1u, 2u, 6u})
        if (Split(bytes, maxLine, seed, false) != whole) std::abort();
    for (const auto& [text, wasCut] : whole) CheckRecord(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRecord(bytes);
    CheckQuote(bytes);
    CheckSplitter(bytes, 16);
    CheckSplitter(bytes, 4096);
    return 0;
}

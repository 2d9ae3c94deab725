#include "debug/MiRecord.h"

#include <algorithm>
#include <limits>

#include "text/Utf8.h"

namespace kobaru {

const MiValue* MiValue::Find(std::string_view name) const {
    for (const MiItem& item : items)
        if (item.name == name) return &item.value;
    return nullptr;
}

std::string MiValue::Text(std::string_view name) const {
    const MiValue* value = Find(name);
    return value && value->kind == Kind::Const ? value->text : std::string();
}

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOctal(char c) { return c >= '0' && c <= '7'; }

// A record's class: "done", "stopped", "breakpoint-modified".
bool IsClassByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '-' || c == '_';
}

// A result's name: anything but the bytes that shape a value, blanks and
// control bytes.
bool IsNameByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
    switch (c) {
        case '=':
        case ',':
        case '{':
        case '}':
        case '[':
        case ']':
        case '"':
        case '\\': return false;
        default: return true;
    }
}

bool StartsValue(char c) { return c == '"' || c == '{' || c == '['; }

// Shortens `text` to at most `max` bytes; a UTF-8 character the cut would
// split goes as a whole. Only a well-formed character is looked for, so bytes
// that are not UTF-8 are cut at `max`.
void CutText(std::string& text, std::size_t max) {
    if (text.size() <= max) return;
    std::size_t cut = max;
    if (IsUtf8Continuation(static_cast<unsigned char>(text[cut]))) {
        std::size_t lead = cut;
        while (lead > 0 && cut - lead < 3 &&
               IsUtf8Continuation(static_cast<unsigned char>(text[lead])))
            --lead;
        // -1: well-formed as far as the text goes, which is past the cut.
        const int length = Utf8SequenceLength(text, lead);
        if (length < 0 || (length > 1 && lead + static_cast<std::size_t>(length) > cut)) cut = lead;
    }
    text.resize(cut);
}

// One line, read from left to right without going back.
class LineReader {
public:
    LineReader(std::string_view line, const MiLimits& limits, bool& truncated)
        : line_(line),
          maxDepth_(std::min(limits.maxDepth, MiLimits::kDepthCeiling)),
          maxItems_(limits.maxItems),
          maxText_(limits.maxText),
          truncated_(truncated) {}

    bool AtEnd() const { return at_ == line_.size(); }
    char Peek() const { return at_ < line_.size() ? line_[at_] : '\0'; }
    bool Take(char c) {
        if (Peek() != c || AtEnd()) return false;
        ++at_;
        return true;
    }

    // Decimal digits, when there are any; false when they overflow.
    bool Token(std::optional<std::uint64_t>& token) {
        if (!IsDigit(Peek())) return true;
        std::uint64_t value = 0;
        while (!AtEnd() && IsDigit(Peek())) {
            const auto digit = static_cast<std::uint64_t>(line_[at_] - '0');
            if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
            value = value * 10 + digit;
            ++at_;
        }
        token = value;
        return true;
    }

    bool Class(std::string& name) {
        const std::size_t start = at_;
        while (!AtEnd() && IsClassByte(line_[at_])) ++at_;
        name.assign(line_.substr(start, at_ - start));
        return at_ > start;
    }

    // The C string at the reader, its opening quote included, decoded into
    // `out` up to maxText bytes; nullptr reads it only.
    bool CString(std::string* out) {
        if (!Take('"')) return false;
        // One byte past the limit tells CutText whether a character is split.
        const std::size_t keep = maxText_ == kNone ? kNone : maxText_ + 1;
        auto put = [&](std::string_view bytes) {
            if (!out || out->size() >= keep) return;
            out->append(bytes.substr(0, keep - out->size()));
        };
        for (;;) {
            const std::size_t stop = line_.find_first_of("\"\\", at_);
            if (stop == std::string_view::npos) return false;
            put(line_.substr(at_, stop - at_));
            at_ = stop + 1;
            if (line_[stop] == '"') break;
            if (AtEnd()) return false;
            char c = line_[at_++];
            if (IsOctal(c)) {
                unsigned value = static_cast<unsigned>(c - '0');
                for (int more = 0; more < 2 && IsOctal(Peek()) && !AtEnd(); ++more)
                    value = value * 8 + static_cast<unsigned>(line_[at_++] - '0');
                c = static_cast<char>(value & 0xFF);
            } else {
                switch (c) {
                    case 'n': c = '\n'; break;
                    case 't': c = '\t'; break;
                    case 'r': c = '\r'; break;
                    case 'f': c = '\f'; break;
                    case 'b': c = '\b'; break;
                    case 'a': c = '\a'; break;
                    case 'v': c = '\v'; break;
                    case 'e': c = '\x1b'; break;
                    default: break;  // '"', '\\' and any other byte stand for themselves
                }
            }
            put(std::string_view(&c, 1));
        }
        if (out && out->size() > maxText_) {
            CutText(*out, maxText_);
            truncated_ = true;
        }
        return true;
    }

    // The text of a stream record: one C string, then the end of the line.
    bool StreamText(std::string& text) { return CString(&text) && AtEnd(); }

    // `,result` repeated to the end of the line, into `results`. Tuples and
    // lists open a level on a stack of their closing brackets, so nesting
    // costs one byte of memory, never a call.
    bool Results(MiValue& results) {
        if (AtEnd()) return true;
        if (!Take(',')) return false;
        // The closing bracket of every open tuple and list, innermost last;
        // depth 0 is the record, closed by the end of the line.
        std::string closers;
        // The values being filled, one per level from the record down to
        // the first skipped level.
        std::vector<MiValue*> kept{&results};
        for (;;) {
            // An item: `name=value`, or a bare value. gdb writes bare values
            // in lists, but also among results ("+download,{...}") and in
            // tuples; they are kept with an empty name.
            const std::size_t depth = closers.size();
            std::string_view name;
            if (!StartsValue(Peek())) {
                const std::size_t start = at_;
                while (!AtEnd() && IsNameByte(line_[at_])) ++at_;
                if (at_ == start || !Take('=')) return false;
                name = line_.substr(start, at_ - 1 - start);
            }
            MiValue* parent = kept.size() > depth ? kept[depth] : nullptr;
            const bool keep = parent && parent->items.size() < maxItems_;
            if (parent && !keep) truncated_ = true;
            const char c = Peek();
            if (c == '"') {
                std::string* text = nullptr;
                if (keep) {
                    parent->items.push_back({std::string(name), {}});
                    text = &parent->items.back().value.text;
                }
                if (!CString(text)) return false;
            } else if (c == '{' || c == '[') {
                ++at_;
                const bool keepChild = keep && depth + 1 <= maxDepth_;
                if (keep && !keepChild) truncated_ = true;
                if (keepChild) {
                    const auto kind = c == '{' ? MiValue::Kind::Tuple : MiValue::Kind::List;
                    parent->items.push_back({std::string(name), {kind, {}, {}}});
                    kept.push_back(&parent->items.back().value);
                }
                closers.push_back(c == '{' ? '}' : ']');
                if (Peek() != closers.back()) continue;  // its first item
                // An empty tuple or list: closed below.
            } else {
                return false;
            }
            // After an item: a comma and the next one, or the ends of levels.
            for (;;) {
                if (closers.empty()) {
                    if (AtEnd()) return true;
                    if (!Take(',')) return false;
                    break;
                }
                if (Take(',')) break;
                if (!Take(closers.back())) return false;
                if (kept.size() > closers.size()) kept.pop_back();
                closers.pop_back();
            }
        }
    }

private:
    std::string_view line_;
    std::size_t at_ = 0;
    std::size_t maxDepth_;
    std::size_t maxItems_;
    std::size_t maxText_;
    bool& truncated_;
};

MiRecord OtherRecord(std::string_view line, const MiLimits& limits) {
    MiRecord record;
    record.type = MiRecordType::Other;
    record.text.assign(line.substr(0, limits.maxText == kNone ? kNone : limits.maxText + 1));
    if (record.text.size() > limits.maxText) {
        CutText(record.text, limits.maxText);
        record.truncated = true;
    }
    return record;
}

}  // namespace

MiRecord ParseMiRecord(std::string_view line, const MiLimits& limits) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == "(gdb)" || line == "(gdb) ") {
        MiRecord record;
        record.type = MiRecordType::Prompt;
        return record;
    }
    MiRecord record;
    LineReader reader(line, limits, record.truncated);
    bool ok = reader.Token(record.token);
    if (ok) {
        switch (reader.Peek()) {
            case '^': record.type = MiRecordType::Result; break;
            case '*': record.type = MiRecordType::ExecAsync; break;
            case '+': record.type = MiRecordType::StatusAsync; break;
            case '=': record.type = MiRecordType::NotifyAsync; break;
            case '~': record.type = MiRecordType::ConsoleStream; break;
            case '@': record.type = MiRecordType::TargetStream; break;
            case '&': record.type = MiRecordType::LogStream; break;
            default: ok = false; break;
        }
    }
    if (ok && reader.AtEnd()) ok = false;
    if (ok) {
        reader.Take(reader.Peek());
        switch (record.type) {
            case MiRecordType::ConsoleStream:
            case MiRecordType::TargetStream:
            case MiRecordType::LogStream:
                // Streams carry no token.
                ok = !record.token && reader.StreamText(record.text);
                break;
            case MiRecordType::Result:
                ok = reader.Class(record.resultClass) &&
                     (record.resultClass == "done" || record.resultClass == "running" ||
                      record.resultClass == "connected" || record.resultClass == "error" ||
                      record.resultClass == "exit") &&
                     reader.Results(record.results);
                break;
            default: ok = reader.Class(record.resultClass) && reader.Results(record.results); break;
        }
    }
    if (!ok) return OtherRecord(line, limits);
    return record;
}

std::string MiQuote(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            default:
                if (u < 0x20 || u == 0x7f) {
                    // Always three digits, so a digit after it is not read as its own.
                    quoted += '\\';
                    quoted += static_cast<char>('0' + (u >> 6));
                    quoted += static_cast<char>('0' + ((u >> 3) & 7));
                    quoted += static_cast<char>('0' + (u & 7));
                } else {
                    quoted += c;  // UTF-8 stays as it is
                }
                break;
        }
    }
    quoted += '"';
    return quoted;
}

void MiLineSplitter::Feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const bool whole = end != std::string_view::npos;
        std::string_view piece = whole ? bytes.substr(0, end) : bytes;
        bytes.remove_prefix(whole ? end + 1 : bytes.size());
        if (dropping_) {
            // The rest of a line already given cut.
            if (whole) dropping_ = false;
            continue;
        }
        // Two bytes past the limit are enough to know it is passed: one may
        // be the '\r' of a "\r\n" that is not part of the line.
        const std::size_t room = maxLine_ - std::min(pending_.size(), maxLine_);
        if (piece.size() > room && piece.size() - room > 2) piece = piece.substr(0, room + 2);
        pending_.append(piece);
        if (whole) {
            if (!pending_.empty() && pending_.back() == '\r') pending_.pop_back();
            const bool cut = pending_.size() > maxLine_;
            if (cut) pending_.resize(maxLine_);
            ready_.emplace_back(std::move(pending_), cut);
            pending_.clear();
            continue;
        }
        const std::size_t length = pending_.size() - (pending_.back() == '\r' ? 1 : 0);
        if (length > maxLine_) {
            pending_.resize(maxLine_);
            ready_.emplace_back(std::move(pending_), true);
            pending_.clear();
            dropping_ = true;
        }
    }
}

bool MiLineSplitter::Next(std::string& line, bool& cut) {
    if (readyHead_ == ready_.size()) return false;
    line = std::move(ready_[readyHead_].first);
    cut = ready_[readyHead_].second;
    if (++readyHead_ == ready_.size()) {
        ready_.clear();
        readyHead_ = 0;
    }
    return true;
}

}  // namespace kobaru

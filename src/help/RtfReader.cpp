/*
 * Turns the bytes of a Rich Text Format document into paragraphs of formatted UTF-8 runs in one
 * forward pass. Step takes a byte or a whole control at a time; control words are looked up in a
 * table and change the current group state, which braces save and restore. Raw text bytes collect
 * in pending_ and are decoded together, so whatever changes the state has to flush them first, or
 * earlier text would take on later formatting. Decoded text leaves through Emit, which routes it
 * by destination. Font and colour numbers are resolved when a run is made, so the tables must come
 * before the text that uses them.
 */
#include "help/RtfReader.h"

#include <algorithm>
#include <climits>
#include <map>
#include <unordered_map>

#include "text/CodePageDecoder.h"
#include "text/TextRules.h"
#include "text/Utf8.h"

namespace kobaru {

// Only the first five bytes count. Input shorter than that, or with a blank or byte order mark in
// front, compares unequal, and DisplayHelp then shows it as plain text.
bool IsRtfText(std::string_view bytes) { return bytes.substr(0, 5) == "{\\rtf"; }

namespace {

// Where decoded text goes. It is part of the group state, so a group opened inside a skipped one
// is skipped too, and the closing brace brings the outer destination back.
enum class Destination { Text, FontTable, ColorTable, Skip };

// What a group carries and gives back at its end.
struct GroupState {
    Destination dest = Destination::Text;
    int font = -1;  // -1: the document's default font
    // Counted in half points, so 24 is a 12 point font.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool hidden = false;
    int color = 0;  // index into the colour table; 0 is "auto"
    int unicodeSkip = 1;
};

struct FontEntry {
    std::string name;
    int codePage = 0;  // 0: the document's
};

// What Apply can tell apart. Several spellings may share one value: "par", "line" and "page" all
// start a new paragraph.
enum class Word {
    Unknown,
    // document
    Ansi,
    Mac,
    Pc,
    Pca,
    AnsiCodePage,
    DefaultFont,
    // destinations
    FontTable,
    ColorTable,
    SkipDestination,
    // font table
    Charset,
    FontCodePage,
    // colour table
    Red,
    Green,
    Blue,
    // character formatting
    Plain,
    Font,
    FontSize,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    Hidden,
    ColorIndex,
    // text
    Par,
    Tab,
    Unicode,
    UnicodeSkip,
    Bin,
    Special,
};

struct WordInfo {
    Word word;
    char32_t special = 0;  // for Word::Special
};

// Built once, on first use. The keys are views of string literals, which live as long as the
// program; a key made from a temporary string would dangle. The lookup is case-sensitive, so
// "\Par" is an unknown word.
const std::unordered_map<std::string_view, WordInfo>& WordTable() {
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        std::unordered_map<std::string_view, WordInfo> t = {
            {"ansi", {Word::Ansi}},
            {"mac", {Word::Mac}},
            {"pc", {Word::Pc}},
            {"pca", {Word::Pca}},
            {"ansicpg", {Word::AnsiCodePage}},
            {"deff", {Word::DefaultFont}},
            {"fonttbl", {Word::FontTable}},
            {"colortbl", {Word::ColorTable}},
            {"fcharset", {Word::Charset}},
            {"cpg", {Word::FontCodePage}},
            {"red", {Word::Red}},
            {"green", {Word::Green}},
            {"blue", {Word::Blue}},
            {"plain", {Word::Plain}},
            {"f", {Word::Font}},
            {"fs", {Word::FontSize}},
            {"b", {Word::Bold}},
            {"i", {Word::Italic}},
            {"ul", {Word::Underline}},
            {"ulnone", {Word::UnderlineNone}},
            {"strike", {Word::Strike}},
            {"striked", {Word::Strike}},
            {"v", {Word::Hidden}},
            {"cf", {Word::ColorIndex}},
            {"par", {Word::Par}},
            {"line", {Word::Par}},
            {"page", {Word::Par}},
            {"tab", {Word::Tab}},
            {"u", {Word::Unicode}},
            {"uc", {Word::UnicodeSkip}},
            {"bin", {Word::Bin}},
            {"emdash", {Word::Special, 0x2014}},
            {"endash", {Word::Special, 0x2013}},
            {"emspace", {Word::Special, 0x2003}},
            {"enspace", {Word::Special, 0x2002}},
            {"qmspace", {Word::Special, 0x2005}},
            {"bullet", {Word::Special, 0x2022}},
            {"lquote", {Word::Special, 0x2018}},
            {"rquote", {Word::Special, 0x2019}},
            {"ldblquote", {Word::Special, 0x201C}},
            {"rdblquote", {Word::Special, 0x201D}},
            {"zwj", {Word::Special, 0x200D}},
            {"zwnj", {Word::Special, 0x200C}},
        };
        // Every kind of underline shows as the one underline we have.
        for (std::string_view w :
             {"uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
              "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
            t[w] = {Word::Underline};
        // Destinations whose text is not part of the document's flow.
        for (std::string_view w : {"stylesheet", "info",         "pict",      "nonshppict",
                                   "shpinst",    "object",       "objdata",   "header",
                                   "headerl",    "headerr",      "headerf",   "footer",
                                   "footerl",    "footerr",      "footerf",   "footnote",
                                   "annotation", "fldinst",      "themedata", "colorschememapping",
                                   "datastore",  "latentstyles", "listtable", "listoverridetable",
                                   "revtbl",     "rsidtbl",      "xmlnstbl",  "generator",
                                   "filetbl",    "pgdsctbl",     "bkmkstart", "bkmkend",
                                   "falt",       "panose",       "private",   "pntext",
                                   "pntxta",     "pntxtb",       "txe",       "xe",
                                   "tc"})
            t[w] = {Word::SkipDestination};
        return t;
    }();
    return table;
}

// ASCII only and independent of the locale, so a byte of a double-byte character is not taken for
// part of a control word unless it is itself an ASCII letter.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Parser {
public:
    // The document starts with one empty paragraph, because AppendRun writes to paragraphs.back()
    // without checking. Text ending in "\par" therefore leaves an empty last paragraph.
    explicit Parser(std::string_view in) : in_(in) { doc_.paragraphs.emplace_back(); }

    RtfDocument Run() {
        while (pos_ < in_.size() && !finished_) Step();
        // Input may stop without its closing brace. The text still waiting, or half of a surrogate
        // pair, is delivered here rather than lost.
        FlushBytes();
        DropHighSurrogate();
        return std::move(doc_);
    }

private:
    // At least one byte is consumed per call, which is what makes the loop in Run end.
    void Step() {
        const char c = in_[pos_++];
        switch (c) {
            case '{': OpenGroup(); break;
            case '}': CloseGroup(); break;
            case '\\': Control(); break;
            case '\r':
            case '\n':
            case '\0': break;  // line structure of the file, not text
            default: TextByte(c); break;
        }
    }

    // ---- groups

    void OpenGroup() {
        FlushBytes();
        skipLeft_ = 0;
        // Groups past the limit are counted but not stored, which bounds the memory that deeply
        // nested input can take. Their closing braces are matched against the count first, so the
        // stored levels stay paired.
        if (static_cast<int>(stack_.size()) >= kRtfMaxGroupDepth) {
            ++overflow_;
            return;
        }
        stack_.push_back(cur_);
    }

    void CloseGroup() {
        FlushBytes();
        skipLeft_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return;
        }
        // Stores a font entry that lacks its final ";". After a ";" no entry is open and this does
        // nothing. It must run before the state is restored, while the destination is still the
        // font table. A nested "{\*\falt ...}" closes as Skip and leaves the outer entry open.
        if (cur_.dest == Destination::FontTable) CommitFont();
        if (stack_.empty()) return;  // a stray closing brace
        cur_ = stack_.back();
        stack_.pop_back();
        // The document's outermost group has ended; what follows is not RTF.
        if (stack_.empty()) finished_ = true;
    }

    // ---- control words and symbols

    void Control() {
        if (pos_ >= in_.size()) return;
        const char c = in_[pos_];
        if (IsLetter(c)) {
            ControlWord();
            return;
        }
        ++pos_;
        if (c == '\'') {
            HexByte();
            return;
        }
        // These go through TextByte, not Character, because an escaped symbol can be the second
        // byte of a double-byte character: "\'83\\" has to reach the decoder as the bytes 83 5C.
        // TextByte also does the fallback count, so this comes before the check below; otherwise
        // one symbol would count twice.
        if (c == '\\' || c == '{' || c == '}') {
            TextByte(c);
            return;
        }
        if (ConsumeSkipped()) return;
        switch (c) {
            case '~': Character(0x00A0); break;
            case '_': Character(0x2011); break;
            // Marks a destination that a reader may ignore. The whole group is skipped, even when
            // the word that follows is in the table, since ControlWord applies nothing while the
            // destination is Skip.
            case '*':
                FlushBytes();
                cur_.dest = Destination::Skip;
                break;
            // A backslash before a line end means "\par". With CR LF the CR makes the paragraph
            // and Step then drops the LF, so only one is made.
            case '\r':
            case '\n': Paragraph(); break;
            default: break;  // optional hyphen "\-" and symbols we do not show
        }
    }

    void HexByte() {
        // The bounds are tested before each digit is read, so "\'" at the very end of the input
        // counts as malformed. For "\'82" the digits 8 and 2 give 8 * 16 + 2 = 130, the byte 82 in
        // hexadecimal.
        const int hi = pos_ < in_.size() ? HexDigitValue(in_[pos_]) : -1;
        const int lo = pos_ + 1 < in_.size() ? HexDigitValue(in_[pos_ + 1]) : -1;
        if (hi < 0 || lo < 0) return;  // malformed: the digits are read as text
        pos_ += 2;
        TextByte(static_cast<char>(hi * 16 + lo));
    }

    void ControlWord() {
        const std::size_t start = pos_;
        while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
        const std::string_view name = in_.substr(start, pos_ - start);

        bool hasParam = false;
        long long value = 0;
        bool negative = false;
        // A minus sign belongs to the word only when a digit follows; in "\b-x" it stays in the
        // text.
        if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
            IsDigit(in_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && IsDigit(in_[pos_])) {
            hasParam = true;
            // Saturate: the digits are still all read, in linear time.
            value = std::min<long long>(value * 10 + (in_[pos_] - '0'), INT_MAX);
            ++pos_;
        }
        // One blank ends the word and is not text. In "\b  x" the second blank is kept.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiter
        // The value is at most INT_MAX, so its negation fits an int as well.
        const int param = static_cast<int>(negative ? -value : value);

        const auto found = WordTable().find(name);
        const WordInfo info = found == WordTable().end() ? WordInfo{Word::Unknown} : found->second;

        // Comes before the test for skipped groups because pictures and objects are skipped but
        // may hold binary data. A brace byte in that data would otherwise be read as group
        // structure.
        if (info.word == Word::Bin) {
            // Binary data of `param` bytes follows; it is never text.
            FlushBytes();
            // A length running past the end is cut to what is left, so pos_ never exceeds the
            // input size and the subtraction cannot wrap.
            if (hasParam && param > 0)
                pos_ += std::min<std::size_t>(static_cast<std::size_t>(param), in_.size() - pos_);
            return;
        }
        // Inside a skipped destination nothing but the group structure counts:
        // a font table or code page there must not reach the document.
        if (cur_.dest == Destination::Skip) return;
        if (ConsumeSkipped()) return;
        // The waiting bytes were written under the old font and format, so they are decoded and
        // delivered before the word changes either.
        FlushBytes();
        Apply(info, hasParam, param);
    }

    void Apply(const WordInfo& info, bool hasParam, int param) {
        // A switch word without a number turns its property on: "\b" and "\b1" give bold, "\b0"
        // ends it.
        const bool on = !hasParam || param != 0;
        switch (info.word) {
            case Word::Unknown: break;
            // Sets a starting value that a later "\ansicpg" replaces: "\ansi\ansicpg932" ends with
            // 932.
            case Word::Ansi: docCodePage_ = 1252; break;
            case Word::Mac: docCodePage_ = 10000; break;
            case Word::Pc: docCodePage_ = 437; break;
            case Word::Pca: docCodePage_ = 850; break;
            case Word::AnsiCodePage:
                if (hasParam) docCodePage_ = param;
                break;
            case Word::DefaultFont:
                if (hasParam) defaultFont_ = param;
                break;
            case Word::FontTable:
                cur_.dest = Destination::FontTable;
                // Text before the first "\f" of the table belongs to no entry and is dropped by
                // Emit.
                entryOpen_ = false;
                break;
            case Word::ColorTable:
                cur_.dest = Destination::ColorTable;
                NewColor();
                break;
            case Word::SkipDestination: cur_.dest = Destination::Skip; break;
            case Word::Charset:
                if (cur_.dest == Destination::FontTable && hasParam)
                    entry_.codePage = CodePageDecoder::CodePageOfCharset(param);
                break;
            case Word::FontCodePage:
                if (cur_.dest == Destination::FontTable && hasParam) entry_.codePage = param;
                break;
            case Word::Red: SetComponent(red_, hasParam, param); break;
            case Word::Green: SetComponent(green_, hasParam, param); break;
            case Word::Blue: SetComponent(blue_, hasParam, param); break;
            case Word::Plain: {
                const GroupState fresh;
                cur_.font = fresh.font;
                cur_.halfPoints = fresh.halfPoints;
                cur_.bold = cur_.italic = cur_.underline = cur_.strikeout = cur_.hidden = false;
                cur_.color = fresh.color;
                break;
            }
            case Word::Font:
                // The same word means two things: in the font table it begins an entry, first
                // storing one still open, and elsewhere it selects a font for the text.
                if (cur_.dest == Destination::FontTable) {
                    CommitFont();
                    entryOpen_ = true;
                    entryNumber_ = param;
                } else if (hasParam) {
                    cur_.font = param;
                }
                break;
            case Word::FontSize:
                // Sizes a font cannot have keep the size there was.
                if (!hasParam)
                    cur_.halfPoints = 24;
                else if (param >= 1 && param <= 3276)
                    cur_.halfPoints = param;
                break;
            case Word::Bold: cur_.bold = on; break;
            case Word::Italic: cur_.italic = on; break;
            case Word::Underline: cur_.underline = on; break;
            case Word::UnderlineNone: cur_.underline = false; break;
            case Word::Strike: cur_.strikeout = on; break;
            case Word::Hidden: cur_.hidden = on; break;
            case Word::ColorIndex: cur_.color = hasParam && param > 0 ? param : 0; break;
            case Word::Par: Paragraph(); break;
            case Word::Tab: Character(U'\t'); break;
            case Word::Special: Character(info.special); break;
            case Word::UnicodeSkip:
                if (hasParam) cur_.unicodeSkip = std::clamp(param, 0, 1 << 20);
                break;
            case Word::Unicode: UnicodeCharacter(hasParam ? param : 0); break;
            case Word::Bin: break;  // handled before
        }
    }

    // ---- "\uN" with its fallback skip

    void UnicodeCharacter(int value) {
        // RTF writes code units above 32767 as negative numbers.
        if (value < 0) value += 65536;
        const char32_t unit = value >= 0 && value <= 0xFFFF ? static_cast<char32_t>(value) : 0xFFFD;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // Two high halves in a row: the first can no longer find its partner and becomes a
            // replacement character.
            DropHighSurrogate();
            highSurrogate_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (highSurrogate_) {
                const char32_t cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
                // Cleared before Character is called, which would otherwise report the half just
                // used as an unpaired one.
                highSurrogate_ = 0;
                Character(cp);
            } else {
                Character(0xFFFD);
            }
        } else {
            Character(unit);
        }
        // Set after the high half too. Its fallback character is then consumed before TextByte
        // reaches DropHighSurrogate, so the pair is not broken up.
        skipLeft_ = cur_.unicodeSkip;
    }

    // A control word, symbol or text character that stands in for the last
    // "\uN" is passed over.
    bool ConsumeSkipped() {
        if (skipLeft_ == 0) return false;
        --skipLeft_;
        return true;
    }

    void DropHighSurrogate() {
        if (!highSurrogate_) return;
        highSurrogate_ = 0;
        Emit("\xEF\xBF\xBD");
    }

    // ---- text

    void TextByte(char c) {
        if (ConsumeSkipped()) return;
        if (cur_.dest == Destination::Skip) return;
        // Only the ";" matters among the text of the colour table; it closes an entry, and blanks
        // between entries mean nothing.
        if (cur_.dest == Destination::ColorTable) {
            if (c == ';') CommitColor();
            return;
        }
        if (cur_.dest == Destination::FontTable && c == ';') {
            CommitFont();
            return;
        }
        const int cp = CurrentCodePage();
        // pending_ holds bytes of one code page only, since Decode takes a single code page for
        // the whole batch.
        if (!pending_.empty() && cp != pendingCodePage_) FlushBytes();
        pendingCodePage_ = cp;
        DropHighSurrogate();
        pending_ += c;
    }

    void Character(char32_t cp) {
        FlushBytes();
        DropHighSurrogate();
        std::string utf8;
        AppendUtf8(utf8, cp);
        Emit(utf8);
    }

    // Bytes wait until the code page's characters are complete: a double-byte
    // character may come as "\'82\'a0" or as "\'83e".
    void FlushBytes() {
        if (pending_.empty()) return;
        std::string utf8;
        decoder_.Decode(pending_, pendingCodePage_, utf8);
        pending_.clear();
        Emit(utf8);
    }

    void Emit(std::string_view utf8) {
        if (utf8.empty()) return;
        switch (cur_.dest) {
            case Destination::Text:
                // Hidden text is dropped here, after decoding.
                if (!cur_.hidden) AppendRun(utf8);
                break;
            case Destination::FontTable:
                if (entryOpen_) entry_.name += utf8;
                break;
            case Destination::ColorTable:
            case Destination::Skip: break;
        }
    }

    void AppendRun(std::string_view utf8) {
        RtfCharFormat format = CurrentFormat();
        std::vector<RtfRun>& runs = doc_.paragraphs.back().runs;
        // Equal neighbours are joined, so a word that changes nothing, such as "\b0" in text that
        // is not bold, does not split a run.
        if (!runs.empty() && runs.back().format == format)
            runs.back().text += utf8;
        else
            runs.push_back({std::string(utf8), std::move(format)});
    }

    void Paragraph() {
        // Text before the break has to land in the old paragraph, so it is delivered before the
        // new one is added. A break in hidden text or outside the document's flow adds none.
        FlushBytes();
        DropHighSurrogate();
        if (cur_.dest == Destination::Text && !cur_.hidden) doc_.paragraphs.emplace_back();
    }

    RtfCharFormat CurrentFormat() const {
        RtfCharFormat f;
        // The default font is looked up at each use, not when "\deff" is read, because that word
        // usually precedes the font table. A number missing from the table leaves the face unset.
        const auto font = fonts_.find(cur_.font >= 0 ? cur_.font : defaultFont_);
        if (font != fonts_.end()) f.face = font->second.name;
        f.halfPoints = cur_.halfPoints;
        f.bold = cur_.bold;
        f.italic = cur_.italic;
        f.underline = cur_.underline;
        f.strikeout = cur_.strikeout;
        // Index 0 means automatic whatever the table's first entry says. An index past the end
        // leaves the colour unset as well.
        if (cur_.color > 0 && static_cast<std::size_t>(cur_.color) < colors_.size())
            f.color = colors_[static_cast<std::size_t>(cur_.color)];
        return f;
    }

    int CurrentCodePage() const {
        // A font's name is decoded with its own entry's code page, so "\fcharset" or "\cpg" has to
        // stand before the name to affect it.
        if (cur_.dest == Destination::FontTable)
            return entry_.codePage ? entry_.codePage : docCodePage_;
        const auto font = fonts_.find(cur_.font >= 0 ? cur_.font : defaultFont_);
        if (font != fonts_.end() && font->second.codePage) return font->second.codePage;
        return docCodePage_;
    }

    // ---- font and colour tables

    void CommitFont() {
        // The end of the name may still be waiting undecoded. It has to be added while the entry
        // is open, or Emit would drop it.
        FlushBytes();
        if (entryOpen_) {
            std::string name = entry_.name;
            // Blanks around the name are cut off, those inside it kept. A name of blanks alone
            // becomes empty.
            const auto first = name.find_first_not_of(' ');
            const auto last = name.find_last_not_of(' ');
            name =
                first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
            // A number defined twice keeps the later entry.
            fonts_[entryNumber_] = {std::move(name), entry_.codePage};
        }
        entryOpen_ = false;
        entry_ = {};
    }

    // -1 marks a component not named yet, which is distinct from one set to 0.
    void NewColor() { red_ = green_ = blue_ = -1; }

    static void SetComponent(int& component, bool hasParam, int param) {
        if (hasParam) component = std::clamp(param, 0, 255);
    }

    void CommitColor() {
        // With "\colortbl;\red255;" the first ";" finds nothing named and stores "auto" as entry
        // 0; the second stores 255, 0, 0 as entry 1, the missing components counting as 0. "\cf1"
        // then gives red.
        if (red_ < 0 && green_ < 0 && blue_ < 0) {
            colors_.push_back(std::nullopt);  // "auto"
        } else {
            colors_.push_back(RtfColor{static_cast<std::uint8_t>(std::max(red_, 0)),
                                       static_cast<std::uint8_t>(std::max(green_, 0)),
                                       static_cast<std::uint8_t>(std::max(blue_, 0))});
        }
        NewColor();
    }

    // A view, not a copy: the caller's bytes must stay alive while the parser runs.
    std::string_view in_;
    std::size_t pos_ = 0;
    bool finished_ = false;

    GroupState cur_;
    // The states of the enclosing groups. It is empty before the first brace, and becoming empty
    // again ends the parse.
    std::vector<GroupState> stack_;
    int overflow_ = 0;  // groups opened past the depth limit

    int docCodePage_ = 1252;
    int defaultFont_ = 0;
    std::map<int, FontEntry> fonts_;
    bool entryOpen_ = false;
    int entryNumber_ = 0;
    FontEntry entry_;
    std::vector<std::optional<RtfColor>> colors_;
    int red_ = -1, green_ = -1, blue_ = -1;

    // Text bytes not decoded yet, all of them belonging to the state in cur_.
    std::string pending_;
    int pendingCodePage_ = 1252;
    int skipLeft_ = 0;
    // The first half of a surrogate pair waiting for its second; 0 means none.
    char32_t highSurrogate_ = 0;
    CodePageDecoder decoder_;

    RtfDocument doc_;
};

}  // namespace

// Each call gets a new parser, because Run moves the document out and leaves the parser spent.
RtfDocument ReadRtf(std::string_view bytes) { return Parser(bytes).Run(); }

}  // namespace kobaru

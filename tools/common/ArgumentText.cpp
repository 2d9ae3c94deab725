/*
 * Joins argv into one text and reads it back by a tool's syntax. The text is cut into words at
 * blanks and walked once: a word matching one of the tool's own options ends any open path and may
 * open a new one, while any other word extends the open path or is placed by the positional form.
 * Words are kept as offsets into the text, so runs of blanks inside a path survive. Parsing goes
 * on after a doubt is recorded, so a caller has to look at `unreadable` before it relies on the
 * other fields.
 */
#include "common/ArgumentText.h"

#include <optional>

namespace kobaru::tools {

std::string JoinArguments(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

// The pointer leads into `options`, so it holds only while that vector is neither changed nor
// destroyed.
const ToolOption* ToolArguments::Find(std::string_view name) const {
    const ToolOption* found = nullptr;
    for (const ToolOption& option : options)
        if (option.name == name) found = &option;
    return found;
}

namespace {

struct Word {
    std::size_t begin;
    std::size_t end;
};

// Only ' ' separates; a tab stays part of its word. No word is ever empty, which TakeOther relies
// on when it calls front().
std::vector<Word> SplitWords(std::string_view text) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i == text.size()) break;
        const std::size_t begin = i;
        while (i < text.size() && text[i] != ' ') ++i;
        words.push_back({begin, i});
    }
    return words;
}

// The index of the tool's own option that `word` is, if it is one.
std::optional<std::size_t> OwnOption(const ToolSyntax& syntax, std::string_view word) {
    if (word.empty() || word.front() != '-') return std::nullopt;
    word.remove_prefix(1);
    for (std::size_t i = 0; i < syntax.options.size(); ++i) {
        const OptionForm& form = syntax.options[i];
        if (word.substr(0, form.name.size()) != form.name) continue;
        const std::string_view rest = word.substr(form.name.size());
        // For a Word form named "cpu", "-cpu=sh4" leaves "=sh4" and matches, while "-cpux" leaves
        // "x" and does not. A bare "-cpu" matches too, without a value. A Flag takes no "=", so
        // "-nolist=1" is not the option "nolist".
        if (rest.empty() || (form.kind != OptionForm::Kind::Flag && rest.front() == '=')) return i;
    }
    return std::nullopt;
}

std::string Shown(const OptionForm& form) {
    return "-" + std::string(form.name) + (form.kind == OptionForm::Kind::Flag ? "" : "=");
}

ToolOption MakeOption(std::string_view word) {
    ToolOption option;
    word.remove_prefix(1);
    // The first "=" ends the name, so later ones stay in the value: "-define=A=1" gives "define"
    // and "A=1".
    const std::size_t eq = word.find('=');
    if (eq == std::string_view::npos) {
        option.name = std::string(word);
    } else {
        option.name = std::string(word.substr(0, eq));
        option.value = std::string(word.substr(eq + 1));
        option.hasValue = true;
    }
    return option;
}

// Reads one text by one syntax; see ParseToolArguments.
class Reader {
public:
    Reader(std::string_view text, const ToolSyntax& syntax)
        : text_(text), syntax_(syntax), words_(SplitWords(text)), given_(syntax.options.size()) {
        // The last own option has to be known before reading starts, because PathLast decides by
        // it whether a word may begin the path. A line without own options leaves words_.size(),
        // which is no valid index.
        std::size_t last = words_.size();
        for (std::size_t k = 0; k < words_.size(); ++k)
            if (OwnOptionAt(k)) last = k;
        lastOption_ = last;
    }

    ToolArguments Read() {
        for (std::size_t k = 0; k < words_.size(); ++k) {
            if (const std::optional<std::size_t> form = OwnOptionAt(k))
                TakeOption(k, *form);
            else
                TakeOther(k);
        }
        // Moves the result out, so Read serves one call per Reader.
        return std::move(result_);
    }

private:
    enum class Open { Nothing, Positional, OptionValue };

    std::string_view WordAt(std::size_t k) const {
        return text_.substr(words_[k].begin, words_[k].end - words_[k].begin);
    }

    std::optional<std::size_t> OwnOptionAt(std::size_t k) const {
        if (syntax_.positionals == PositionalForm::PathOnly) return std::nullopt;
        return OwnOption(syntax_, WordAt(k));
    }

    void Unreadable(std::string why) {
        // Keeps the first reason; later ones may only follow from it.
        if (result_.unreadable.empty()) result_.unreadable = std::move(why);
    }

    void TakeOption(std::size_t k, std::size_t index) {
        const OptionForm& form = syntax_.options[index];
        // The index in syntax_.options is the required order. With cpu at 0 and subcommand at 1,
        // "-subcommand=a -cpu=sh4" reaches cpu with index 0 below *last_ 1 and is refused. A
        // repeatable option may follow itself, since its index then equals *last_, but not a later
        // form.
        if (given_[index] && !form.repeatable)
            Unreadable("\"" + Shown(form) + "\" is given twice, so a path holding \" " +
                       Shown(form) + "\" cannot be told from it");
        else if (last_ && index < *last_)
            Unreadable("\"" + Shown(form) + "\" comes after \"" + Shown(syntax_.options[*last_]) +
                       "\", so a path holding \" " + Shown(form) + "\" cannot be told from it");
        given_[index] = true;
        last_ = index;
        result_.options.push_back(MakeOption(WordAt(k)));
        // Only a Path option with "=" stays open. After "-cpu=sh4", or after "-output" without
        // "=", the next word is placed by the positional form instead.
        const bool takesPath =
            form.kind == OptionForm::Kind::Path && result_.options.back().hasValue;
        open_ = takesPath ? Open::OptionValue : Open::Nothing;
    }

    void TakeOther(std::size_t k) {
        const std::string_view word = WordAt(k);
        // An open path means that word k - 1 exists and belongs to it, so back() and words_[k - 1]
        // are valid here. For "/my", two blanks and "dir", the text between the words is both
        // blanks, and the path keeps them.
        if (open_ != Open::Nothing) {
            // Continues the open path with the blanks as typed.
            std::string& path = open_ == Open::Positional ? result_.positionals.back()
                                                          : result_.options.back().value;
            path += text_.substr(words_[k - 1].end, words_[k].begin - words_[k - 1].end);
            path += word;
            return;
        }
        const bool dash = word.front() == '-';
        switch (syntax_.positionals) {
            case PositionalForm::Words:
                // Before or after an option, a word with a dash is only reported. One without a
                // dash counts as a positional until the first own option and makes the line
                // unreadable after it.
                if (dash)
                    result_.unknownOptions.emplace_back(word);
                else if (!last_)
                    result_.positionals.emplace_back(word);
                else
                    Unreadable("unexpected argument \"" + std::string(word) + "\"");
                return;
            case PositionalForm::PathFirst:
                // The source comes first, whatever it looks like.
                if (!last_ && result_.positionals.empty()) {
                    StartPath(word);
                } else {
                    // Reached only once an option has been given, as an open source path would
                    // have taken the word above. With the assembler's syntax "-cpu=sh4 a.src" ends
                    // here, and the line is unreadable.
                    Stray(word, dash);
                }
                return;
            case PositionalForm::PathLast:
                // The source is what follows the last option; before it, a
                // word is a stray one.
                if (k > lastOption_ || lastOption_ == words_.size()) {
                    // k stays below words_.size(), so without own options the first test cannot
                    // hold; the second lets the path start at the first word.
                    StartPath(word);
                } else {
                    Stray(word, dash);
                }
                return;
            case PositionalForm::PathOnly: StartPath(word); return;
        }
    }

    // A word that is neither an option of the tool nor where a path goes:
    // an unknown option when it looks like one, else an unreadable line.
    void Stray(std::string_view word, bool dash) {
        if (dash)
            result_.unknownOptions.emplace_back(word);
        else
            Unreadable("unexpected argument \"" + std::string(word) + "\"");
    }

    void StartPath(std::string_view word) {
        result_.positionals.emplace_back(word);
        // From here on other words join this path until TakeOption sets open_ anew.
        open_ = Open::Positional;
    }

    std::string_view text_;
    const ToolSyntax& syntax_;
    std::vector<Word> words_;
    std::vector<bool> given_;
    std::size_t lastOption_ = 0;       // the word of the last own option, or words_.size()
    std::optional<std::size_t> last_;  // the form of the last option given
    Open open_ = Open::Nothing;
    ToolArguments result_;
};

}  // namespace

ToolArguments ParseToolArguments(std::string_view text, const ToolSyntax& syntax) {
    return Reader(text, syntax).Read();
}

// For "/my dir/c.sub /my dir/main.c" the blanks stand at 3, 13 and 17. "/my" is no file, so 3 is
// passed over; at 13 both sides exist and the split is made. Were main.c missing, 13 would be kept
// in lastExists, 17 would fail, and the split would still fall at 13. `exists` must not be null
// when the text holds a blank.
PathPair SplitPathPair(std::string_view text, bool (*exists)(const std::string&)) {
    std::optional<std::size_t> lastExists;
    std::optional<std::size_t> firstBlank;
    for (std::size_t i = text.find(' '); i != std::string_view::npos; i = text.find(' ', i + 1)) {
        if (!firstBlank) firstBlank = i;
        std::string first(text.substr(0, i));
        if (!exists(first)) continue;
        std::string second(text.substr(i + 1));
        if (exists(second)) return {std::move(first), std::move(second)};
        lastExists = i;
    }
    const std::optional<std::size_t> at = lastExists ? lastExists : firstBlank;
    if (!at) return {std::string(text), ""};
    // Drops just the one blank at the split; further blanks stay at the head of the second path.
    return {std::string(text.substr(0, *at)), std::string(text.substr(*at + 1))};
}

}  // namespace kobaru::tools

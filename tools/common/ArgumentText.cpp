#include "common/ArgumentText.h"

namespace kobaru::tools {

std::string JoinArguments(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text += ' ';
        text += argv[i];
    }
    return text;
}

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

bool IsOptionWord(std::string_view text, const Word& w) { return text[w.begin] == '-'; }

ToolOption MakeOption(std::string_view word) {
    ToolOption option;
    word.remove_prefix(1);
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

}  // namespace

ToolArguments ParseToolArguments(std::string_view text, ArgumentForm form) {
    ToolArguments result;
    const std::vector<Word> words = SplitWords(text);

    if (form == ArgumentForm::PositionalsFirst) {
        bool seenOption = false;
        for (std::size_t k = 0; k < words.size(); ++k) {
            const Word& w = words[k];
            const std::string_view word = text.substr(w.begin, w.end - w.begin);
            if (IsOptionWord(text, w)) {
                seenOption = true;
                result.options.push_back(MakeOption(word));
            } else if (!seenOption) {
                result.positionals.emplace_back(word);
            } else {
                // Continues the previous option's value with the blanks as typed.
                ToolOption& last = result.options.back();
                const Word& prev = words[k - 1];
                last.value += std::string(text.substr(prev.end, w.begin - prev.end));
                last.value += std::string(word);
                last.hasValue = true;
            }
        }
        return result;
    }

    // SourceLast: find the last option; everything after it is the source.
    std::size_t lastOption = words.size();
    for (std::size_t k = 0; k < words.size(); ++k)
        if (IsOptionWord(text, words[k])) lastOption = k;
    const std::size_t firstSourceWord = lastOption == words.size() ? 0 : lastOption + 1;
    for (std::size_t k = 0; k < firstSourceWord; ++k) {
        const Word& w = words[k];
        const std::string_view word = text.substr(w.begin, w.end - w.begin);
        if (IsOptionWord(text, w))
            result.options.push_back(MakeOption(word));
        else
            result.positionals.emplace_back(word);
    }
    if (firstSourceWord < words.size()) {
        const std::size_t begin = words[firstSourceWord].begin;
        const std::size_t end = words.back().end;
        result.positionals.emplace_back(text.substr(begin, end - begin));
    }
    return result;
}

}  // namespace kobaru::tools

#pragma once
// Scripted stand-ins for the modal font and colour dialogs of
// the option dialogs and the result pane tools. Each records what it was asked
// and answers from a queue; an unscripted call fails the running test.
#include <QColor>
#include <QFont>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/Choosers.h"
#include "support/QtScriptedFileDialogs.h"
#include "support/ScriptedUserPort.h"

namespace kobaru::testing {

class ScriptedChoosers : public IFontColorChoosers {
public:
    std::optional<TextFont> ChooseResultFont(const TextFont& current) override;
    std::optional<QColor> ChooseColor(const QColor& current) override;
    std::optional<int> ChooseFontSize(const QFont& current) override;

    std::deque<std::optional<TextFont>> fontAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
    std::deque<std::optional<int>> sizeAnswers;
    // What each dialog was started with.
    std::vector<TextFont> fontStarts;
    std::vector<QColor> colorStarts;
    std::vector<QFont> sizeStarts;
};

}  // namespace kobaru::testing

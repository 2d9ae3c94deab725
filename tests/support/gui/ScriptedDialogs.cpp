/*
 * Answers the font, colour and size choosers from queues: each call first records its starting
 * value, then hands its queue to one shared helper.
 */
#include "support/gui/ScriptedDialogs.h"

#include <QTest>

namespace kobaru::testing {

namespace {

template <class T>
std::optional<T> Next(std::deque<std::optional<T>>& answers, const char* what) {
    // qFail marks the test failed but does not leave it, so the caller still needs a value: it
    // gets nullopt, the same as a scripted cancel.
    if (answers.empty()) {
        QTest::qFail(what, __FILE__, __LINE__);
        return std::nullopt;
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace

std::optional<TextFont> ScriptedChoosers::ChooseResultFont(const TextFont& current) {
    fontStarts.push_back(current);
    return Next(fontAnswers, "unscripted font dialog");
}

std::optional<QColor> ScriptedChoosers::ChooseColor(const QColor& current) {
    colorStarts.push_back(current);
    return Next(colorAnswers, "unscripted colour dialog");
}

std::optional<int> ScriptedChoosers::ChooseFontSize(const QFont& current) {
    sizeStarts.push_back(current);
    return Next(sizeAnswers, "unscripted font size dialog");
}

}  // namespace kobaru::testing

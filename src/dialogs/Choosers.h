#pragma once
// The font and colour dialogs of the result pane tools behind one interface,
// so that tests can answer them without a modal window. An empty optional
// means the user cancelled.
#include <QColor>
#include <QFont>
#include <optional>

class QWidget;

namespace kobaru {

// A font as the result pane carries it: face, size and style bits, plus the
// text colour that the font dialog's effects offer.
struct TextFont {
    QFont font;
    QColor color;
};

class IFontColorChoosers {
public:
    virtual ~IFontColorChoosers() = default;
    // Fixed-pitch, scalable fonts only, with the effects (colour, underline,
    // strike-out) shown.
    virtual std::optional<TextFont> ChooseResultFont(const TextFont& current) = 0;
    virtual std::optional<QColor> ChooseColor(const QColor& current) = 0;
    // Only the size can be chosen; face and style stay as they are.
    virtual std::optional<int> ChooseFontSize(const QFont& current) = 0;
};

// The real dialogs, parented to the main window.
class QtFontColorChoosers final : public IFontColorChoosers {
public:
    explicit QtFontColorChoosers(QWidget* parent) : parent_(parent) {}
    std::optional<TextFont> ChooseResultFont(const TextFont& current) override;
    std::optional<QColor> ChooseColor(const QColor& current) override;
    std::optional<int> ChooseFontSize(const QFont& current) override;

private:
    QWidget* parent_;
};

}  // namespace kobaru

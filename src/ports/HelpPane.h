#pragma once
// The result pane as the help shows itself in it.
#include <string>

#include "text/RichText.h"

namespace kobaru {

// What the help needs of the result pane; the window implements it on the
// real pane, in the pane's current font and colours.
class IHelpPane {
public:
    virtual ~IHelpPane() = default;
    virtual void Clear() = 0;
    // UTF-8 text, lines separated by "\n".
    virtual void ShowPlainText(const std::string& text) = 0;
    virtual void ShowRichText(const RtfDocument& document) = 0;
};

}  // namespace kobaru

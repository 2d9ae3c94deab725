#pragma once
// What start-up prepares before any window exists.
#include <QString>

namespace kobaru {

// Qt's own Japanese texts for the standard dialogs and buttons. Returns
// whether the translation file was found and installed.
bool InstallJapaneseTranslations();

// The refusal of a second start: beep, then the notice with OK, captioned
// with the title the platform derives from the executable's name (the
// application title is not set yet at this point).
void ShowSecondStartRefusal();

// The refusal's text: an ideographic space at each end.
QString SecondStartRefusalText();

}  // namespace kobaru

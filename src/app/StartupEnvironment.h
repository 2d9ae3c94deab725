#pragma once
// What start-up prepares before any window exists.
#include <QString>

namespace kobaru {

// Qt's own Japanese texts for the standard dialogs and buttons. Returns
// whether the translation file was found and installed.
bool InstallJapaneseTranslations();

// The face that draws "ＭＳ ゴシック" (the result pane's default font): Noto
// Sans Mono CJK JP of the package fonts-noto-cjk.
inline const QString kResultPaneFace = QStringLiteral("Noto Sans Mono CJK JP");

// The stored font names stay those of the settings file; here they are drawn
// with the fonts that stand in for them: "ＭＳ ゴシック" with kResultPaneFace
// (IPAGothic when it is missing), "ＭＳ Ｐゴシック" with IPAPGothic.
void InstallFontSubstitutions();

// The refusal of a second start: beep, then the notice with OK, captioned
// with the title the platform derives from the executable's name (the
// application title is not set yet at this point).
void ShowSecondStartRefusal();

// The refusal's text: an ideographic space at each end.
QString SecondStartRefusalText();

}  // namespace kobaru

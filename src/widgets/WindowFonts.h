#pragma once
// The faces the windows draw with. The forms and the settings name the fonts
// of the target systems ("ＭＳ Ｐゴシック", "ＭＳ ゴシック"), which no machine
// here has; each is drawn by faces of the font packages the project installs
// (fonts-ipafont-gothic, fonts-noto-cjk), asked for by name together with the
// faces that stand in for a character they lack. Nothing is left to the
// system's choice of a default or fallback face, which depends on every font
// installed: the windows look and measure the same on every machine with the
// project's packages, whatever else is installed.
#include <QFont>
#include <QString>
#include <QStringList>

namespace kobaru {

// What draws "ＭＳ Ｐゴシック", the windows' own font: IPA P Gothic, then
// Noto Sans CJK JP for any character it lacks.
QStringList WindowFaces();
// What draws "ＭＳ ゴシック", the result pane's default and the font of the
// fixed-pitch fields: Noto Sans Mono CJK JP (monospaced, with clear Latin:
// "." and "," apart, ASCII quotation marks half width), then IPA Gothic.
QStringList FixedPitchFaces();
inline const QString kResultPaneFace = QStringLiteral("Noto Sans Mono CJK JP");

// Every window's font: "ＭＳ Ｐゴシック" with a character height of 12 pixels.
QFont WindowFont();
// The fixed-pitch fields' font: "ＭＳ ゴシック" at the default size.
QFont FixedPitchFont();

// The stored names stay those of the settings file and the help file; here
// they are drawn with the faces above. Once per program, before a font of
// such a name is used; a second call changes nothing.
void InstallFontSubstitutions();

// InstallFontSubstitutions, and WindowFont as the application's font, which
// message boxes, menus and the standard dialogs are drawn with.
void UseWindowFonts();

}  // namespace kobaru

/*
 * Both face lists feed two routes: the fonts built here carry the faces directly, while the
 * substitution table leads a font asked for by its stored name to the same faces.
 */
#include "widgets/WindowFonts.h"

#include <QApplication>

namespace kobaru {

namespace {

const QString kWindowFontName = QStringLiteral("ＭＳ Ｐゴシック");
const QString kFixedPitchFontName = QStringLiteral("ＭＳ ゴシック");

}  // namespace

QStringList WindowFaces() {
    return {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
}

QStringList FixedPitchFaces() { return {kResultPaneFace, QStringLiteral("IPAGothic")}; }

QFont WindowFont() {
    QFont font;
    font.setFamilies(WindowFaces());
    font.setPixelSize(12);
    return font;
}

QFont FixedPitchFont() {
    QFont font;
    font.setFamilies(FixedPitchFaces());
    // Hint and pitch flag count only when neither face is installed; they then steer Qt's matching
    // to some other monospaced font.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

void InstallFontSubstitutions() {
    // Replacing, not adding: a second call leaves the same lists.
    QFont::removeSubstitutions(kFixedPitchFontName);
    QFont::removeSubstitutions(kWindowFontName);
    QFont::insertSubstitutions(kFixedPitchFontName, FixedPitchFaces());
    QFont::insertSubstitutions(kWindowFontName, WindowFaces());
}

void UseWindowFonts() {
    InstallFontSubstitutions();
    QApplication::setFont(WindowFont());
}

}  // namespace kobaru

#pragma once
// Small helpers every form is built with: widgets created with their object
// name (tests and styles find them by it), text conversions between the
// core's UTF-8 strings and Qt's, and the fixed-pitch font of text fields.
#include <QFont>
#include <QString>
#include <string>
#include <utility>

namespace kobaru {

template <class W, class... Args>
W* Named(const char* name, Args&&... args) {
    auto* widget = new W(std::forward<Args>(args)...);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline std::string S(const QString& text) { return text.toStdString(); }

// The fixed-pitch face that shows path and option texts in columns.
inline QFont FixedPitchFont() {
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

}  // namespace kobaru

#pragma once
// Small helpers every form is built with: widgets created with their object
// name (tests and styles find them by it), text conversions between the
// core's UTF-8 strings and Qt's.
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

}  // namespace kobaru

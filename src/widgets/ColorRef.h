#pragma once
// Colours as the settings file stores them: 0x00BBGGRR, red in the lowest byte.
#include <QColor>

namespace kobaru {

inline QColor FromColorRef(int value) {
    const auto v = static_cast<unsigned>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

inline int ToColorRef(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

}  // namespace kobaru

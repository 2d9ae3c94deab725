#include "debugview/ShownText.h"

#include <string_view>

#include "text/Utf8.h"

namespace kobaru {
namespace {

constexpr QChar kEllipsis(0x2026);

// At most `chars` characters of a UTF-8 text of any length; a value of
// megabytes is cut before it is converted.
QString BoundedFromUtf8(const std::string& text, qsizetype chars) {
    // A character takes at most 4 bytes and at least one UTF-16 unit.
    const std::string_view head = Utf8CutToBytes(text, static_cast<std::size_t>(chars) * 4);
    QString shown = QString::fromUtf8(head.data(), static_cast<qsizetype>(head.size()));
    if (shown.size() > chars) return Bounded(shown, chars);
    if (head.size() < text.size()) shown += kEllipsis;
    return shown;
}

}  // namespace

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Bounded(const QString& text, qsizetype chars) {
    if (text.size() <= chars) return text;
    qsizetype keep = chars;
    if (keep > 0 && text.at(keep - 1).isHighSurrogate()) --keep;
    return text.first(keep) + kEllipsis;
}

QString CellText(const std::string& text) {
    QString cell = BoundedFromUtf8(text, kCellChars);
    for (QChar& c : cell) {
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F)
            c = QChar(0x2421);
    }
    return cell;
}

QString PlainToolTip(const QString& text) {
    if (text.isEmpty()) return text;
    return QStringLiteral("<p style='white-space:pre-wrap'>") +
           Bounded(text, kToolTipChars).toHtmlEscaped() + QStringLiteral("</p>");
}

QString PlainToolTip(const std::string& text) {
    return PlainToolTip(BoundedFromUtf8(text, kToolTipChars));
}

}  // namespace kobaru

// Display text conversion.
#include "text.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRect>

namespace platform {

QString displayText(std::string_view utf8)
{
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QFont fittingFont(const QFont& font, const QString& text, QSize box, int flags)
{
    QFont fitted = font;
    if (fitted.pixelSize() <= 0)
        fitted.setPixelSize(QFontInfo(font).pixelSize());
    // Below this a text is no longer readable; it is then shown at that size, cut.
    constexpr int smallest = 8;
    for (; fitted.pixelSize() > smallest; fitted.setPixelSize(fitted.pixelSize() - 1)) {
        const QRect needed = QFontMetrics(fitted).boundingRect(QRect(QPoint(0, 0), box), flags, text);
        if (needed.width() <= box.width() && needed.height() <= box.height())
            break;
    }
    return fitted;
}

} // namespace platform

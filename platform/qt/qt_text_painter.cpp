// Text into an Image through a QImage that shares the Image's pixels.
#include "qt_text_painter.h"

#include <QImage>
#include <QPainter>

namespace platform {

void QtTextPainter::drawText(Image& target, int left, int top, std::string_view utf8, Pixel colour)
{
    if (target.empty() || utf8.empty())
        return;
    // Image rows are 0xAARRGGBB words, which is QImage's RGB32 layout: paint straight into them.
    QImage view(reinterpret_cast<uchar*>(target.row(0)), target.width(), target.height(),
                qsizetype(target.width()) * qsizetype(sizeof(Pixel)), QImage::Format_RGB32);
    QPainter painter(&view);
    painter.setFont(font_);
    painter.setPen(QColor(redOf(colour), greenOf(colour), blueOf(colour)));
    painter.drawText(QPoint(left, top + painter.fontMetrics().ascent()),
                     QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

QFont pixelFont(const char* family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

} // namespace platform

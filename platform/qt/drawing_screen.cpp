// Drawing screen on QWidget; the frame is composed in software and only copied here.
#include "drawing_screen.h"

#include <QPainter>

#include <cstring>

namespace platform {

DrawingScreen::DrawingScreen(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted from the frame; Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void DrawingScreen::present(const Image& frame)
{
    if (shown_.width() != frame.width() || shown_.height() != frame.height())
        shown_ = QImage(frame.width(), frame.height(), QImage::Format_RGB32);
    // Image rows are 0xAARRGGBB words, which is QImage's RGB32 layout.
    for (int y = 0; y < frame.height(); ++y)
        std::memcpy(shown_.scanLine(y), frame.row(y), std::size_t(frame.width()) * sizeof(Pixel));
    update();
}

void DrawingScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    painter.drawImage(0, 0, shown_);
}

} // namespace platform

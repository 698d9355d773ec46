// Drawing screen on QWidget; the frame is composed in software and only its changes reach here.
#include "drawing_screen.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstring>

namespace platform {

DrawingScreen::DrawingScreen(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted from the frame or black; Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

bool DrawingScreen::present(const Image& frame)
{
    const int width = frame.width(), height = frame.height();
    const std::size_t rowBytes = std::size_t(width) * sizeof(Pixel);
    // Image rows are 0xAARRGGBB words, which is QImage's RGB32 layout.
    if (shown_.width() != width || shown_.height() != height) {
        shown_ = QImage(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            std::memcpy(shown_.scanLine(y), frame.row(y), rowBytes);
        ++framesTaken_;
        update();
        return true;
    }
    int top = -1, bottom = -1, left = width, right = -1;
    for (int y = 0; y < height; ++y) {
        const Pixel* in = frame.row(y);
        const auto* old = reinterpret_cast<const Pixel*>(std::as_const(shown_).constScanLine(y));
        if (std::memcmp(old, in, rowBytes) == 0)
            continue;
        // The rows differ, so both scans stop inside the row.
        int first = 0, last = width - 1;
        while (old[first] == in[first])
            ++first;
        while (old[last] == in[last])
            --last;
        std::memcpy(reinterpret_cast<Pixel*>(shown_.scanLine(y)) + first, in + first,
                    std::size_t(last - first + 1) * sizeof(Pixel));
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (top < 0)
        return false;
    ++framesTaken_;
    update(QRect(left, top, right - left + 1, bottom - top + 1));
    return true;
}

void DrawingScreen::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect wanted = event->rect();
    const QRect inFrame = wanted & shown_.rect();
    if (!inFrame.isEmpty())
        painter.drawImage(inFrame.topLeft(), shown_, inFrame);
    // Only a widget larger than its frame has anything left over; that part stays black.
    for (const QRect& r : QRegion(wanted) - QRegion(shown_.rect()))
        painter.fillRect(r, Qt::black);
}

} // namespace platform

// Drawing screen on QWidget; the frame is composed in software and only its changes reach here.
#include "drawing_screen.h"

#include <QAccessible>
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

bool DrawingScreen::takeWhole(const Image& frame)
{
    const int width = frame.width(), height = frame.height();
    if (shown_.width() == width && shown_.height() == height)
        return false;
    // Image rows are 0xAARRGGBB words, which is QImage's RGB32 layout.
    shown_ = QImage(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::memcpy(shown_.scanLine(y), frame.row(y), std::size_t(width) * sizeof(Pixel));
    ++framesTaken_;
    update();
    return true;
}

QRect DrawingScreen::takeChanges(const Image& frame, QRect part)
{
    int top = -1, bottom = -1, left = part.right() + 1, right = -1;
    const std::size_t partBytes = std::size_t(part.width()) * sizeof(Pixel);
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const Pixel* in = frame.row(y) + part.left();
        const Pixel* old = reinterpret_cast<const Pixel*>(std::as_const(shown_).constScanLine(y)) + part.left();
        if (std::memcmp(old, in, partBytes) == 0)
            continue;
        // The rows differ, so both scans stop inside the part.
        int first = 0, last = part.width() - 1;
        while (old[first] == in[first])
            ++first;
        while (old[last] == in[last])
            --last;
        std::memcpy(reinterpret_cast<Pixel*>(shown_.scanLine(y)) + part.left() + first, in + first,
                    std::size_t(last - first + 1) * sizeof(Pixel));
        if (top < 0)
            top = y;
        bottom = y;
        left = std::min(left, part.left() + first);
        right = std::max(right, part.left() + last);
    }
    return top < 0 ? QRect() : QRect(left, top, right - left + 1, bottom - top + 1);
}

bool DrawingScreen::present(const Image& frame)
{
    if (takeWhole(frame))
        return true;
    const QRect changed = takeChanges(frame, shown_.rect());
    if (changed.isEmpty())
        return false;
    ++framesTaken_;
    update(changed);
    return true;
}

bool DrawingScreen::present(const Image& frame, std::span<const Rect> parts)
{
    if (takeWhole(frame))
        return true;
    QRegion changed;
    for (const Rect& r : parts) {
        const QRect part = QRect(r.x, r.y, r.width, r.height) & shown_.rect();
        if (!part.isEmpty())
            changed += takeChanges(frame, part);
    }
    if (changed.isEmpty())
        return false;
    ++framesTaken_;
    update(changed);
    return true;
}

void DrawingScreen::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Part by part: the bounding box of changes far apart would copy everything between them.
    for (const QRect& r : event->region() & shown_.rect())
        painter.drawImage(r.topLeft(), shown_, r);
    // Only a widget larger than its frame has anything left over; that part stays black.
    for (const QRect& r : event->region() - QRegion(shown_.rect()))
        painter.fillRect(r, Qt::black);
}

void DrawingScreen::changeEvent(QEvent* event)
{
    // A frame looks the same in a disabled window: a window disabled under a progress window and
    // enabled again after need not paint its largest part twice. Only the repaint is left out.
    if (event->type() == QEvent::EnabledChange) {
#if QT_CONFIG(accessibility)
        QAccessible::State state;
        state.disabled = true;
        QAccessibleStateChangeEvent change(this, state);
        QAccessible::updateAccessibility(&change);
#endif
        return;
    }
    QWidget::changeEvent(event);
}

} // namespace platform

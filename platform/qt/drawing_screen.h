// The drawing screen: a widget that shows the last frame presented to it, unscaled at (0, 0).
#pragma once

#include "platform/image.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <span>

namespace platform {

class DrawingScreen : public QWidget {
    Q_OBJECT
public:
    explicit DrawingScreen(QWidget* parent = nullptr);

    // Takes the frame when it differs from the one shown: copies the pixels that changed and
    // schedules a repaint of their bounding box only. The same frame again costs one comparison
    // and reaches neither the widget nor the window system. Returns whether the frame was taken.
    // The widget keeps no reference to `frame`.
    bool present(const Image& frame);
    // As present, for a caller that knows where the frame can differ from the last one it gave:
    // only those parts (in frame pixels) are compared, copied and repainted, each by itself, so
    // two small changes far apart do not repaint everything between them. A frame of another
    // size is taken whole.
    bool present(const Image& frame, std::span<const Rect> changed);
    const QImage& shown() const { return shown_; }
    // How many frames were taken since the widget was made.
    std::uint64_t framesTaken() const { return framesTaken_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A frame of another size than the one shown, taken whole; false when the sizes agree.
    bool takeWhole(const Image& frame);
    // Copies the pixels of `part` that differ from the ones shown; gives their bounding box.
    QRect takeChanges(const Image& frame, QRect part);

    QImage shown_;
    std::uint64_t framesTaken_ = 0;
};

} // namespace platform

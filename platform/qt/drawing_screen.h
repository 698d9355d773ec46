// The drawing screen: a widget that shows the last frame presented to it, unscaled at (0, 0).
#pragma once

#include "platform/image.h"

#include <QImage>
#include <QWidget>

#include <cstdint>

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
    const QImage& shown() const { return shown_; }
    // How many frames were taken since the widget was made.
    std::uint64_t framesTaken() const { return framesTaken_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage shown_;
    std::uint64_t framesTaken_ = 0;
};

} // namespace platform

// The drawing screen: a widget that shows the last frame presented to it, unscaled at (0, 0).
#pragma once

#include "platform/image.h"

#include <QImage>
#include <QWidget>

namespace platform {

class DrawingScreen : public QWidget {
    Q_OBJECT
public:
    explicit DrawingScreen(QWidget* parent = nullptr);

    // Copies the frame and schedules a repaint; the widget keeps no reference to `frame`.
    void present(const Image& frame);
    const QImage& shown() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage shown_;
};

} // namespace platform

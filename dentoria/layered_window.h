// A borderless, stay-on-top tool window whose whole look is its picture, transparent where the
// picture is; where no compositor runs, its shape follows the picture's opaque pixels.
#pragma once

#include <QBitmap>
#include <QImage>
#include <QWidget>

namespace dentoria {

struct PreparedPicture {
    QImage image; // premultiplied ARGB, a view of the artwork's pixels
    QBitmap mask; // null when a compositor blends the windows
};

class LayeredWindow : public QWidget {
    Q_OBJECT
public:
    explicit LayeredWindow(const QString& title);

    // Takes the picture's size, keeping the top-left corner. The picture outlives the window.
    void setPicture(const PreparedPicture* picture);
    const PreparedPicture* picture() const { return picture_; }

signals:
    void pressed();
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    const PreparedPicture* picture_ = nullptr;
};

// Whether a compositing manager runs on the display, so that per-pixel alpha shows as such.
bool compositorRuns();

} // namespace dentoria

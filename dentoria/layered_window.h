// A borderless, stay-on-top tool window whose whole look is its picture, transparent where the
// picture is; where no compositor runs, its shape follows the picture's opaque pixels.
#pragma once

#include <QBitmap>
#include <QImage>
#include <QWidget>

namespace dentoria {

struct PreparedPicture {
    QImage image; // premultiplied ARGB, a view of the artwork's pixels
    QBitmap mask; // the opaque pixels, the window's shape while no compositor runs
};

class LayeredWindow : public QWidget {
    Q_OBJECT
public:
    // A helper window stays out of the taskbar and the pager.
    enum class Kind { Main, Helper };
    LayeredWindow(const QString& title, Kind kind);

    // Takes the picture's size, keeping the top-left corner. The picture outlives the window.
    void setPicture(const PreparedPicture* picture);
    const PreparedPicture* picture() const { return picture_; }
    // Whether the window takes the shape of its picture (no compositor) or stays a rectangle
    // whose transparent pixels the compositor blends.
    void setShaped(bool shaped);

signals:
    void pressed();
    // The close box, the window manager's close command or the program's own: the toy ends.
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyShape();

    const PreparedPicture* picture_ = nullptr;
    Kind kind_;
    bool shaped_ = false;
};

} // namespace dentoria

// The toy's windows: their pictures painted as they are, alpha included.
#include "layered_window.h"

#include "x11_hints.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

namespace dentoria {

LayeredWindow::LayeredWindow(const QString& title, Kind kind)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint), kind_(kind)
{
    setWindowTitle(title);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    // Only the picture window takes clicks for itself; none of them should take the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void LayeredWindow::setPicture(const PreparedPicture* picture)
{
    if (picture == picture_)
        return;
    picture_ = picture;
    if (!picture)
        return;
    const QPoint corner = pos();
    setFixedSize(picture->image.size());
    move(corner);
    applyShape();
    update();
}

void LayeredWindow::setShaped(bool shaped)
{
    if (shaped == shaped_)
        return;
    shaped_ = shaped;
    applyShape();
}

void LayeredWindow::applyShape()
{
    if (shaped_ && picture_ && !picture_->mask.isNull())
        setMask(picture_->mask);
    else if (!shaped_)
        clearMask();
}

void LayeredWindow::paintEvent(QPaintEvent*)
{
    if (!picture_)
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture_->image);
}

void LayeredWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton || event->button() == Qt::MiddleButton)
        emit pressed();
    QWidget::mousePressEvent(event);
}

void LayeredWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton || event->button() == Qt::MiddleButton)
        emit pressed();
    QWidget::mouseDoubleClickEvent(event);
}

void LayeredWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closeRequested();
}

void LayeredWindow::showEvent(QShowEvent* event)
{
    // Sent before the window is mapped: the window manager reads these as it maps it, each time,
    // since it may drop them while the window is hidden.
    tellWindowManager(*this, kind_ == Kind::Helper);
    QWidget::showEvent(event);
}

} // namespace dentoria

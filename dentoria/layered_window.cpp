// The toy's windows: their pictures painted as they are, alpha included.
#include "layered_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>

namespace dentoria {

LayeredWindow::LayeredWindow(const QString& title)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint)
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
    if (!picture->mask.isNull())
        setMask(picture->mask);
    update();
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

bool compositorRuns()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return true; // not X11: the window system composes itself
    xcb_connection_t* c = x11->connection();
    // A compositing manager owns the selection _NET_WM_CM_S<screen>; the toy's windows are
    // all on the display's first screen, where Qt opens its windows by default.
    const std::string name = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(name.size()), name.c_str()), nullptr);
    if (!atom)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
    const bool runs = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    return runs;
}

} // namespace dentoria

// Qt key events to DirectInput codes.
#include "qt_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

int directInputCode(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Escape: return keycode::Escape;
    case Qt::Key_Return: return keycode::Return;
    case Qt::Key_Enter: return (event.modifiers() & Qt::KeypadModifier) ? keycode::NumpadEnter : keycode::Return;
    case Qt::Key_Space: return keycode::Space;
    case Qt::Key_Up: return keycode::Up;
    case Qt::Key_Left: return keycode::Left;
    case Qt::Key_Right: return keycode::Right;
    case Qt::Key_Down: return keycode::Down;
    default: return 0;
    }
}

KeyboardFeed::KeyboardFeed(QWidget* window, KeyStateTable& table) : QObject(window), window_(window), table_(table)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyboardFeed::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Every widget sees the event on its way up to the window; the first delivery is enough
        // and pressing twice changes nothing, but only widgets count, not the QWindow under them.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = directInputCode(*key);
        if (code == 0 || key->isAutoRepeat())
            break;
        if (event->type() == QEvent::KeyRelease)
            table_.release(code);
        else if (widget->window() == window_)
            table_.press(code);
        break;
    }
    case QEvent::WindowDeactivate:
        if (watched == window_)
            table_.releaseAll();
        break;
    case QEvent::ApplicationDeactivate: table_.releaseAll(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform

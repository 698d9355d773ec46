// Qt key events to DirectInput codes.
#include "qt_keys.h"

#include <QKeyEvent>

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

KeyboardFeed::KeyboardFeed(QObject* watched, KeyStateTable& table) : QObject(watched), table_(table)
{
    watched->installEventFilter(this);
}

bool KeyboardFeed::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = directInputCode(*key);
        if (code == 0)
            break;
        if (!key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress)
                table_.press(code);
            else
                table_.release(code);
        }
        return true;
    }
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate: table_.releaseAll(); break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform

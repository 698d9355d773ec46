// Feeds a KeyStateTable from a widget's key events.
#pragma once

#include "platform/key_state.h"

#include <QObject>

class QKeyEvent;

namespace platform {

// The DirectInput code of a Qt key event, or 0 for keys the programs do not use.
int directInputCode(const QKeyEvent& event);

// Installed on a window: records presses and releases (not the system's auto-repeat) and lets
// go of every key when the window loses the keyboard.
class KeyboardFeed : public QObject {
    Q_OBJECT
public:
    KeyboardFeed(QObject* watched, KeyStateTable& table);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyStateTable& table_;
};

} // namespace platform

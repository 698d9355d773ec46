// Feeds a KeyStateTable from a widget's key events.
#pragma once

#include "platform/key_state.h"

#include <QObject>

class QKeyEvent;
class QWidget;

namespace platform {

// The DirectInput code of a Qt key event, or 0 for keys the programs do not use.
int directInputCode(const QKeyEvent& event);

// Feeds the table for one top-level window, whichever of its widgets has the focus (a menu bar or
// a spin box keeps the keyboard once clicked): like the keyboard state the programs were designed
// around, it does not depend on where key events are delivered. Presses typed into a popup menu or
// a dialog are theirs (the Escape that closes a menu does not reach the program); releases count
// wherever they land, so a key let go over a popup is not left held. The system's auto-repeat is
// ignored, and every key is let go when the window or the application loses the keyboard. Key
// events are observed, not taken: the focused widget still gets them.
class KeyboardFeed : public QObject {
    Q_OBJECT
public:
    KeyboardFeed(QWidget* window, KeyStateTable& table);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    KeyStateTable& table_;
};

} // namespace platform

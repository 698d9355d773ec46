// What the window manager is told of the toy's windows beyond what Qt says on X11.
#pragma once

#include <QWidget>

namespace dentoria {

// Just before the window is mapped (from its show event): out of the taskbar and the pager when
// `helper`, and an empty title in _NET_WM_NAME when the window's title is empty, where Qt would
// name it after the program. Nothing on window systems other than X11.
void tellWindowManager(QWidget& window, bool helper);

} // namespace dentoria

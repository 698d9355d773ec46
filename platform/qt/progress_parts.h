// What the programs' small progress windows are made of: bars and centred lines of text in the
// places those windows use, a window that opens centred on its owner without a close box, and
// painting a change at once while the work keeps the thread.
#pragma once

class QDialog;
class QLabel;
class QProgressBar;
class QString;
class QWidget;

namespace platform {

// A bar at (10, top), 220 × 30, counting 0..100, at 0, without text of its own.
QProgressBar* addProgressBar(QWidget* window, int top);
// A line of text at (10, top), 220 × 14, centred, shown as written.
QLabel* addProgressText(QWidget* window, int top, const QString& text);

// Fixes the window's size and title, with a title bar but no close box (the work cannot be
// stopped half way), and places it centred on `owner` when there is one.
void prepareProgressWindow(QDialog& window, const QString& title, int width, int height, QWidget* owner);

// Paints now what has changed in `window` since it was last painted, and nothing else. Qt would
// otherwise wait for its next update pass, which it paces itself, so that while the work keeps
// the thread most numbers would never reach the screen.
void paintPending(QWidget* window);

// After a paint, before the work goes on: lets pending events other than the user's input through,
// so that the desktop still sees a live window, and leaves the processor as the work needs it
// (see clearUpperVectorState).
void letEventsThrough();

} // namespace platform

// The progress windows' parts on Qt.
#include "progress_parts.h"

#include "platform/vector_state.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>

namespace platform {

// Makes a small progress window and paints it from the thread that does the work: the caller
// prepares the window, hangs bars and labels on it as children that are deleted with it, and after
// a change calls paintPending before letEventsThrough.
QProgressBar* addProgressBar(QWidget* window, int top)
{
    auto* bar = new QProgressBar(window);
    bar->setGeometry(10, top, 220, 30);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    return bar;
}

QLabel* addProgressText(QWidget* window, int top, const QString& text)
{
    auto* label = new QLabel(text, window);
    label->setGeometry(10, top, 220, 14);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void prepareProgressWindow(QDialog& window, const QString& title, int width, int height, QWidget* owner)
{
    window.setWindowTitle(title);
    window.setFixedSize(width, height);
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The owner should be a top-level window, as only then is its geometry in screen coordinates.
    // A 240 × 100 window over the centre (299, 249) goes to (179, 199).
    if (owner)
        window.move(owner->geometry().center() - QPoint(width / 2, height / 2));
}

void paintPending(QWidget* window)
{
    QEvent update(QEvent::UpdateRequest);
    QApplication::sendEvent(window, &update);
}

void letEventsThrough()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    clearUpperVectorState();
}

} // namespace platform

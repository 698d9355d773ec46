// The progress window.
#include "progress_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace editor {

namespace {

// Paints now what has changed in the window since it was last painted, and nothing else. The
// owner is disabled and mostly unchanged while a progress window is up (the status text, a list
// filled after a step): painting all of it again for every number cost more than the loading
// step the number reported on. Qt would otherwise wait for its next update pass, which it paces
// itself, so that some numbers would never reach the screen.
void paintPending(QWidget* window)
{
    QEvent update(QEvent::UpdateRequest);
    QApplication::sendEvent(window, &update);
}

} // namespace

ProgressWindow::ProgressWindow(QWidget* owner, const QString& title)
    : QDialog(owner), owner_(owner), bar_(new QProgressBar(this)), text_(new QLabel(QStringLiteral("0 %"), this))
{
    setWindowTitle(title);
    setFixedSize(240, 75);
    // Loading cannot be cancelled: the window has no buttons of its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    bar_->setGeometry(10, 10, 220, 30);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    text_->setGeometry(10, 50, 220, 14);
    text_->setAlignment(Qt::AlignCenter);
    text_->setTextFormat(Qt::PlainText);
    if (owner_) {
        // Disabling repaints all of the owner in its disabled colours; painting it in full just
        // before as well would be lost at once.
        paintPending(owner_);
        owner_->setEnabled(false);
        move(owner_->geometry().center() - QPoint(width() / 2, height() / 2));
    }
    setEnabled(true);
    show();
    QApplication::processEvents();
}

ProgressWindow::~ProgressWindow()
{
    if (owner_)
        owner_->setEnabled(true);
}

void ProgressWindow::setProgress(int percent)
{
    // Compared with the number shown rather than the bar, which keeps to 0..100.
    if (percent == shown_)
        return;
    shown_ = percent;
    // The bar paints itself at once when its fill has grown by a chunk of the style; painting
    // it for every number as well doubled what the editor added to a load. The number itself
    // is painted every time.
    bar_->setValue(percent);
    text_->setText(QString::number(percent) + QStringLiteral(" %"));
    paintPending(this);
    if (owner_)
        paintPending(owner_);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString ProgressWindow::text() const { return text_->text(); }
int ProgressWindow::value() const { return bar_->value(); }

} // namespace editor

// The progress window.
#include "progress_window.h"

#include "platform/qt/progress_parts.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace editor {

ProgressWindow::ProgressWindow(QWidget* owner, const QString& title)
    : QDialog(owner), owner_(owner), bar_(platform::addProgressBar(this, 10)),
      text_(platform::addProgressText(this, 50, QStringLiteral("0 %")))
{
    // Loading cannot be cancelled: the window has no buttons of its own.
    platform::prepareProgressWindow(*this, title, 240, 75, owner_);
    if (owner_) {
        // The owner is mostly unchanged while the window is up (the status text, a list filled
        // after a step); disabling repaints all of it in its disabled colours, so painting it in
        // full just before as well would be lost at once.
        platform::paintPending(owner_);
        owner_->setEnabled(false);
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
    platform::paintPending(this);
    if (owner_)
        platform::paintPending(owner_);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString ProgressWindow::text() const { return text_->text(); }
int ProgressWindow::value() const { return bar_->value(); }

} // namespace editor

// The progress window.
#include "progress_window.h"

#include "platform/qt/progress_parts.h"
#include "platform/vector_state.h"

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
    // Disabling repaints the owner in its disabled colours, with whatever else was waiting to be
    // painted in it: one pass, in the events let through once this window shows.
    if (owner_)
        owner_->setEnabled(false);
    setEnabled(true);
    show();
    QApplication::processEvents();
    platform::clearUpperVectorState();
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
    // The number is painted every time. The bar paints itself at once when its fill has grown by
    // a chunk of the style (painting it for every number as well doubled what the editor added
    // to a load); the number is set first, so that such a paint takes it along in the same pass
    // and the same flush to the screen.
    text_->setText(QString::number(percent) + QStringLiteral(" %"));
    bar_->setValue(percent);
    platform::paintPending(this);
    if (owner_)
        platform::paintPending(owner_);
    platform::letEventsThrough();
}

QString ProgressWindow::text() const { return text_->text(); }
int ProgressWindow::value() const { return bar_->value(); }

} // namespace editor

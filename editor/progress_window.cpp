// The progress window.
#include "progress_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

namespace editor {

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
    if (owner_) {
        owner_->repaint();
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
    bar_->setValue(percent);
    text_->setText(QString::number(percent) + QStringLiteral(" %"));
    repaint();
    // The owner is disabled and unchanged while this window is up: letting the events through
    // paints whatever did change in it (the status text, a list filled after a step) without
    // redrawing the whole window, which cost more than the step it reported on.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString ProgressWindow::text() const { return text_->text(); }
int ProgressWindow::value() const { return bar_->value(); }

} // namespace editor

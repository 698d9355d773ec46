// The map generator's progress window.
#include "progress_window.h"

#include "platform/qt/progress_parts.h"
#include "platform/qt/text.h"

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

namespace generator {

namespace {

constexpr int textFlags = Qt::AlignCenter;
const char* const title = "Génération des cartes";
const char* const totalPrefix = "Total : ";
// The widest number a text ever ends with: a file's or the run's text is fitted to it once,
// so that the font does not change while the number grows.
const char* const widestNumber = "100 %";

QString percentText(int percent) { return QString::number(percent) + QStringLiteral(" %"); }

} // namespace

ProgressWindow::ProgressWindow(QWidget* owner, std::chrono::milliseconds frame)
    : QDialog(owner), fileBar_(platform::addProgressBar(this, 10)),
      fileText_(platform::addProgressText(this, 50, percentText(0))), totalBar_(platform::addProgressBar(this, 80)),
      totalText_(platform::addProgressText(this, 120, QString::fromUtf8(totalPrefix) + percentText(0))), frame_(frame)
{
    // The run cannot be stopped half way: the title bar has no close box.
    platform::prepareProgressWindow(*this, QString::fromUtf8(title), 240, 145, owner);
    totalText_->setFont(platform::fittingFont(font(), QString::fromUtf8(totalPrefix) + QString::fromUtf8(widestNumber),
                                              totalText_->contentsRect().size(), textFlags));
    // The owner is disabled during the run; this window is its own window and stays enabled.
    setEnabled(true);
    show();
    platform::letEventsThrough();
    sinceShown_.start();
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::fitFileText(std::string_view prefix)
{
    prefix_.assign(prefix);
    const QString text = QString::fromUtf8(prefix.data(), qsizetype(prefix.size()));
    const QString widest = QString::fromUtf8(widestNumber);
    const QSize box = fileText_->contentsRect().size();
    const QFont fitted = platform::fittingFont(font(), text + widest, box, textFlags);
    fileText_->setFont(fitted);
    // Past the smallest readable size a religion's name is cut in its middle rather than losing
    // the number at the end, which is what the text is there for.
    const QFontMetrics metrics(fitted);
    shownPrefix_ = text;
    for (int room = box.width() - metrics.horizontalAdvance(widest);
         room > 0 && metrics.boundingRect(QRect(QPoint(0, 0), box), textFlags, shownPrefix_ + widest).width() > box.width();
         --room)
        shownPrefix_ = metrics.elidedText(text, Qt::ElideMiddle, room);
}

void ProgressWindow::filePercent(std::string_view prefix, int percent)
{
    const bool newFile = prefix != prefix_;
    if (!newFile && percent == filePercent_)
        return;
    if (newFile)
        fitFileText(prefix);
    filePercent_ = percent;
    // A file reports a number a row, and a row takes less than a millisecond on most maps:
    // painting each one cost the X server more than painting the picture cost us, for numbers
    // gone from the screen before it showed them. The last one stays up while the file is saved.
    if (newFile || percent >= 100 || sinceShown_.elapsed() >= frame_.count())
        showFile();
}

void ProgressWindow::showFile()
{
    fileBar_->setValue(std::clamp(filePercent_, 0, 100));
    fileText_->setText(shownPrefix_ + percentText(filePercent_));
    showNow();
}

void ProgressWindow::totalPercent(int percent)
{
    if (percent == totalPercent_)
        return;
    totalPercent_ = percent;
    totalBar_->setValue(std::clamp(percent, 0, 100));
    totalText_->setText(QString::fromUtf8(totalPrefix) + percentText(percent));
    showNow();
}

void ProgressWindow::showNow()
{
    sinceShown_.restart();
    platform::paintPending(this);
    platform::letEventsThrough();
}

QString ProgressWindow::fileText() const { return fileText_->text(); }
QString ProgressWindow::totalText() const { return totalText_->text(); }
int ProgressWindow::fileValue() const { return fileBar_->value(); }
int ProgressWindow::totalValue() const { return totalBar_->value(); }

} // namespace generator

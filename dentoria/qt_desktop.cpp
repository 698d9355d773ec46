// The scene's desktop on real windows: a record for reading, queued calls for changing.
#include "qt_desktop.h"

#include "qt_sound.h"

#include <QMetaObject>
#include <QThread>

namespace dentoria {
namespace {

// Each change is made twice: at once in placements_, under the mutex, and later on the widget, in
// work handed to this object's own thread. A caller therefore reads back its own move before the
// window has made it. Pictures are converted once, in the constructor, and afterwards looked up by
// the address of the artwork's image.
PreparedPicture prepare(const platform::Image& image)
{
    PreparedPicture p;
    // QImage wraps these pixels without copying them, so the artwork must outlive the desktop and
    // stay unchanged. A row takes width * 4 bytes, 384 for an image 96 wide.
    p.image = QImage(reinterpret_cast<const uchar*>(image.pixels().data()), image.width(), image.height(),
                     qsizetype(image.width()) * 4, QImage::Format_ARGB32_Premultiplied);
    // Made for every picture: a compositor may stop at any time.
    p.mask = QBitmap::fromImage(p.image.createAlphaMask(Qt::ThresholdAlphaDither | Qt::MonoOnly));
    return p;
}

} // namespace

QtDesktop::QtDesktop(const Artwork& artwork, std::array<LayeredWindow*, 3> windows, SoundPlayer& sound, bool shaped)
    : windows_(windows), sound_(sound)
{
    // The key is the image's address: a copy with equal pixels would not be found by setContent.
    auto add = [&](const platform::Image& img) { prepared_.emplace(&img, prepare(img)); };
    for (const platform::Image& img : artwork.cells)
        add(img);
    for (const platform::Image& img : artwork.pictures)
        add(img);
    for (const platform::Image& img : artwork.bubbles)
        add(img);
    // The record starts from where the windows stand now, so they must be placed before the
    // desktop is made.
    for (std::size_t i = 0; i < windows_.size(); ++i)
        placements_[i] = {{windows_[i]->x(), windows_[i]->y()}, windows_[i]->width()};
    setShaped(shaped);
}

void QtDesktop::setShaped(bool shaped)
{
    for (LayeredWindow* w : windows_)
        w->setShaped(shaped);
}

void QtDesktop::onMainThread(std::function<void()> work)
{
    // Work queued by one thread runs in the order it was queued, but a call made on the main
    // thread runs at once, ahead of whatever still waits.
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void QtDesktop::setContent(WindowId w, const platform::Image& image)
{
    const auto found = prepared_.find(&image);
    if (found == prepared_.end())
        return; // only the artwork is ever shown
    {
        std::lock_guard lock(mutex_);
        placements_[std::size_t(w)].width = image.width();
    }
    // The queued work can keep this pointer: elements of an unordered_map stay where they are, and
    // nothing is added or removed after the constructor.
    const PreparedPicture* picture = &found->second;
    onMainThread([this, w, picture] { window(w)->setPicture(picture); });
}

void QtDesktop::moveTo(WindowId w, Point p)
{
    {
        std::lock_guard lock(mutex_);
        placements_[std::size_t(w)].at = p;
    }
    onMainThread([this, w, p] { window(w)->move(p.x, p.y); });
}

void QtDesktop::show(WindowId w)
{
    onMainThread([this, w] { window(w)->show(); });
}

void QtDesktop::hide(WindowId w)
{
    onMainThread([this, w] { window(w)->hide(); });
}

Point QtDesktop::topLeft(WindowId w) const
{
    std::lock_guard lock(mutex_);
    return placements_[std::size_t(w)].at;
}

int QtDesktop::width(WindowId w) const
{
    std::lock_guard lock(mutex_);
    return placements_[std::size_t(w)].width;
}

void QtDesktop::play(Sound s)
{
    onMainThread([this, s] { sound_.play(s); });
}

void QtDesktop::postClose()
{
    onMainThread([this] { window(WindowId::Picture)->close(); });
}

} // namespace dentoria

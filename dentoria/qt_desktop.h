// The scene's desktop on real windows. The director and the animation thread never touch a
// widget: each call updates a record of where the windows are (read back at once, so the scene
// keeps its timing) and hands the change to the main thread.
#pragma once

#include "artwork.h"
#include "desktop.h"
#include "layered_window.h"

#include <QObject>

#include <array>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace dentoria {

class SoundPlayer;

class QtDesktop : public QObject, public Desktop {
    Q_OBJECT
public:
    // Made on the main thread, after the windows; prepares every picture of the artwork once,
    // with its shape. `shaped` as for setShaped.
    QtDesktop(const Artwork& artwork, std::array<LayeredWindow*, 3> windows, SoundPlayer& sound, bool shaped);

    // Shapes every window after its picture, or makes them rectangles again, as a compositor
    // stops or starts. On the main thread.
    void setShaped(bool shaped);

    void setContent(WindowId window, const platform::Image& image) override;
    void moveTo(WindowId window, Point topLeft) override;
    void show(WindowId window) override;
    void hide(WindowId window) override;
    Point topLeft(WindowId window) const override;
    int width(WindowId window) const override;
    void play(Sound sound) override;
    void postClose() override;

private:
    struct Placement {
        Point at;
        int width = 0;
    };
    void onMainThread(std::function<void()> work);
    LayeredWindow* window(WindowId w) const { return windows_[std::size_t(w)]; }

    std::array<LayeredWindow*, 3> windows_;
    SoundPlayer& sound_;
    std::unordered_map<const platform::Image*, PreparedPicture> prepared_;
    mutable std::mutex mutex_;
    std::array<Placement, 3> placements_;
};

} // namespace dentoria

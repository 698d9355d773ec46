// What the scene needs from the desktop and from time: the shell implements both over real
// windows, threads and sound, the tests over a record and a virtual clock.
#pragma once

#include "platform/image.h"

#include <functional>

namespace dentoria {

enum class WindowId { Picture, Bubble, Workman };
enum class Sound { Blow, Footstep };

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Called from the director and the animation thread, at times both at once.
class Desktop {
public:
    virtual ~Desktop() = default;
    // The window takes the image's size and keeps its top-left corner. The image outlives the run.
    virtual void setContent(WindowId window, const platform::Image& image) = 0;
    virtual void moveTo(WindowId window, Point topLeft) = 0;
    virtual void show(WindowId window) = 0;
    virtual void hide(WindowId window) = 0;
    virtual Point topLeft(WindowId window) const = 0;
    virtual int width(WindowId window) const = 0;
    // Plays from the start, restarting the sound if it is playing. Only called when sound works.
    virtual void play(Sound sound) = 0;
    // The system close command to the picture window: the program ends once it is handled.
    virtual void postClose() = 0;
};

class SceneClock {
public:
    virtual ~SceneClock() = default;
    virtual void sleepMs(int ms) = 0;
    // Runs `work` on a new thread; the caller waits for it with joinThread before starting another.
    virtual void startThread(std::function<void()> work) = 0;
    virtual void joinThread() = 0;
};

// A screen's rectangle on the desktop, which spans every screen: a screen beside another starts
// away from the desktop's origin.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Where the windows are created on the given screen.
Point initialTopLeft(WindowId window, const ScreenArea& screen);

} // namespace dentoria

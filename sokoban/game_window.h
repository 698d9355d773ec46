// The game window: runs the play session in a 10 ms turn, shows its frames and title, and shows
// the start and victory messages.
#pragma once

#include "play.h"

#include "platform/key_state.h"
#include "platform/ticks.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <string>

namespace platform {
class DrawingScreen;
}

namespace sokoban {

class GameWindow : public QWidget {
    Q_OBJECT
public:
    using Clock = platform::TickClock;

    struct Options {
        Clock clock;              // millisecond ticks; the system's steady clock when empty
        bool runTimer = true;     // tests leave it off and call turn() themselves
        PlaySession::SheetLoader loadSheet; // "planche.png" of the current directory when empty
    };

    explicit GameWindow(Options options);

    // Shows the start message, then opens level 1 and starts the turns.
    void start();
    // One pass of the loop.
    void turn();

    const PlaySession& session() const { return session_; }
    const platform::DrawingScreen& screen() const { return *screen_; }

private:
    void applyLevel(WindowSize size);
    void showFrame();
    void showTitle();

    Options options_;
    PlaySession session_;
    platform::KeyStateTable keys_;
    platform::DrawingScreen* screen_;
    std::uint64_t shownFrame_ = 0; // the session's framesDrawn() when the screen last took a frame
    std::string shownTitle_;
    QTimer timer_;
};

} // namespace sokoban

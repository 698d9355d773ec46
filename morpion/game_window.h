// The game window: the drawing screen, the strip of buttons and boxes, the mouse, the 20 ms turn,
// and saving and loading through the file dialogs.
#pragma once

#include "session.h"

#include "platform/qt/qt_text_painter.h"
#include "platform/ticks.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace platform {
class DrawingScreen;
}

namespace morpion {

class GameWindow : public QWidget {
    Q_OBJECT
public:
    using Clock = platform::TickClock;

    struct Options {
        Clock clock;          // millisecond ticks; the system's steady clock when empty
        bool runTimer = true; // tests leave it off and call turn() themselves
    };

    explicit GameWindow(Options options);

    // One pass of the loop: draw the frame, show it, rewrite the title.
    void turn();

    const MorpionSession& session() const { return session_; }
    const platform::DrawingScreen& screen() const { return *screen_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void createControls();
    void save();
    void load();
    void showScore();
    void syncCheckBoxes();
    // The pointer in client pixels, (-1, -1) outside the client area.
    QPoint clientPointer(const QPointF& position) const;

    Options options_;
    MorpionSession session_;
    platform::QtTextPainter numbers_;
    platform::DrawingScreen* screen_;
    std::uint64_t shownFrame_ = 0; // the session's framesDrawn() when the screen last took a frame
    QCheckBox* hints_ = nullptr;
    QCheckBox* numbersBox_ = nullptr;
    QCheckBox* crosses_ = nullptr;
    QLineEdit* score_ = nullptr;
    QPoint pointer_{noPointer, noPointer};
    std::optional<GridPoint> titleCell_; // the cell the title names; none before the first turn
    QTimer timer_;
};

} // namespace morpion

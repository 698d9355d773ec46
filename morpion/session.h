// One run of the game as its window drives it: the mouse protocol that turns a drag into a move,
// the commands, the score field and the frame. No toolkit here.
#pragma once

#include "frame.h"
#include "game_state.h"
#include "rules.h"

#include "platform/image.h"
#include "platform/text_painter.h"

#include <cstdint>
#include <optional>
#include <string>

namespace morpion {

// A pointer outside the window's client area.
constexpr int noPointer = -1;

class MorpionSession {
public:
    // Starts a new game; the score field keeps its first text until a move or a command.
    explicit MorpionSession(std::uint32_t now);

    // Left button and pointer, in client pixels; (-1, -1) when outside the client area.
    void press(int px, int py);
    void move(int px, int py);
    void release(int px, int py);

    void newGameCommand(std::uint32_t now);
    void undoCommand();
    void redoCommand();
    void setShowHints(bool on);
    void setShowNumbers(bool on);
    void setCrossStyle(bool on);
    // Replaces the whole game with one read from a saved game, already checked.
    void install(const GameState& state, const Game& game);

    // One frame: the pulse steps, and screen() is drawn again when its picture changed; at rest
    // the last picture stands, which is the one this frame would have drawn.
    void drawFrame(std::uint32_t now, platform::TextPainter* text);

    const platform::Image& screen() const { return screen_; }
    // Grows each time screen() is drawn anew: a window shows it again only when it moved on.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    const Game& game() const { return game_; }
    const GameState& state() const { return state_; }
    bool dragging() const { return dragging_; }
    const std::string& scoreText() const { return scoreText_; }

private:
    // What screen() was last drawn from.
    struct Picture {
        Game game;
        GameState shown;
        const platform::TextPainter* text = nullptr;
    };

    void startNewGame(std::uint32_t now);
    void showScore();

    Game game_;
    GameState state_;
    bool dragging_ = false;
    std::string scoreText_;
    platform::Image screen_{screenPixels, screenPixels, colours::background};
    std::optional<Picture> drawn_; // none until the first frame
    std::uint64_t framesDrawn_ = 0;
};

// The name a game is saved under: ".hde" is added unless the name's extension is exactly "hde".
std::string withSavedGameExtension(const std::string& name);

} // namespace morpion

// One level's play as the window runs it: the drawing of each frame from the sprite sheet, the
// timers, the keys and the title. Driven by the shell's turn with the time and the key table.
#pragma once

#include "rules.h"

#include "platform/image.h"
#include "platform/key_state.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sokoban {

// Sprite sheet layout: 32 × 32 clips in one row.
namespace sheet {
constexpr int floorX = 32;
constexpr int goalX = 64;
constexpr int stripFirstX = 224;
constexpr int stripLastX = 320;
constexpr int stripIntensity = 128;
constexpr int firstPlayerFrame = 6;
constexpr int lastPlayerFrame = 7;
} // namespace sheet

namespace timing {
constexpr std::uint32_t stripMs = 60;
constexpr std::uint32_t playerFrameMs = 500;
constexpr std::uint32_t secondMs = 1000;
constexpr std::uint32_t arrowMs = 200;
} // namespace timing

// Kept for the whole run. The tick fields are not reset at a level start.
struct DisplayState {
    std::int32_t seconds = 0;
    std::uint32_t lastSecondTick = 0;
    std::int8_t playerFrame = sheet::firstPlayerFrame;
    std::uint32_t lastPlayerFrameTick = 0;
    std::int32_t stripX = sheet::stripFirstX;
    std::uint32_t lastStripTick = 0;
    std::uint32_t lastArrowTick = 0;
    platform::Image background;
};

enum class FrameEnd {
    Continue,
    Victory,      // the level is solved: the shell shows the victory and calls startNextLevel
    LevelStarted, // Return restarted the level: the window takes the level's size again
};

class PlaySession {
public:
    // Reads the sprite sheet; gives an empty picture when there is none to read.
    using SheetLoader = std::function<platform::Image()>;

    explicit PlaySession(SheetLoader loadSheet);

    // Starts game().levelNumber: counters and clock at 0, sheet read again, static layer drawn.
    WindowSize startLevel();
    WindowSize startNextLevel();

    // One frame at tick `now`: runs the timers, draws the frame when its picture changed, and
    // acts on the keys.
    FrameEnd runFrame(std::uint32_t now, platform::KeyStateTable& keys);

    WindowSize windowSize() const { return {game_.board.columns() * tileSize, game_.board.rows() * tileSize}; }
    const platform::Image& frame() const { return frame_; }
    // Grows each time frame() is drawn anew: a window shows the frame again only when it moved on.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // The parts of frame() the latest drawing changed, in frame pixels: the whole frame after a
    // level start, otherwise the cells whose picture changed. Outside them the frame is the one
    // drawn before, so a window that showed that one need take no other pixels.
    const std::vector<platform::Rect>& changedRects() const { return changed_; }
    const std::string& title() const { return title_; }
    const Game& game() const { return game_; }
    const DisplayState& display() const { return display_; }

private:
    // Everything a frame shows besides the static layer.
    struct Picture {
        Board board;
        std::int8_t playerColumn = 0;
        std::int8_t playerRow = 0;
        std::int8_t playerFrame = 0;
        std::int32_t stripX = 0;
    };

    void drawStaticLayer();
    void advanceAnimations(std::uint32_t now);
    bool shows(const Picture& picture) const;
    void drawFrameIfChanged();
    // Whether the cell looks different in the game as it is from how `before` drew it.
    bool cellChanged(const Picture& before, int column, int row) const;
    // The cell drawn again over its part of the static layer, as the whole frame would draw it.
    void redrawCell(int column, int row);
    void drawMovingCell(int column, int row);
    void drawPlayer();
    void setPlayTitle();

    SheetLoader loadSheet_;
    Game game_;
    DisplayState display_;
    platform::Image sheet_;
    platform::Image frame_;
    std::optional<Picture> drawn_; // what frame_ shows; none right after a level start
    std::uint64_t framesDrawn_ = 0;
    std::vector<platform::Rect> changed_;
    std::string title_;
    std::string levelTitle_; // the title before the first move, made once a level
};

} // namespace sokoban

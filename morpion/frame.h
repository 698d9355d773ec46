// The picture of a game: lines, grid marks, points, move numbers, the pulsing drag markers and
// the hint marks, composed into the 520 × 520 screen.
#pragma once

#include "game_state.h"
#include "rules.h"

#include "platform/image.h"
#include "platform/text_painter.h"

#include <cstdint>

namespace morpion {

constexpr int cellPixels = 20;
constexpr int screenPixels = 520;
constexpr int windowWidth = 520;
constexpr int windowHeight = 540;

namespace colours {
constexpr platform::Pixel background = platform::rgb(255, 255, 255);
constexpr platform::Pixel line = platform::rgb(0, 0, 255);
constexpr platform::Pixel gridMark = platform::rgb(238, 238, 238);
constexpr platform::Pixel point = platform::rgb(0, 0, 0);
constexpr platform::Pixel marker = platform::rgb(255, 0, 0);
constexpr platform::Pixel hint = platform::rgb(0, 255, 0);
} // namespace colours

// Centre pixel of a cell.
inline int centreOf(int cell) { return cell * cellPixels + cellPixels / 2; }
// The cell of a pointer position in client pixels; truncation sends (-1, -1) to (0, 0).
inline GridPoint cellAt(int px, int py) { return {px / cellPixels, py / cellPixels}; }

// Steps the pulse of `state`, as every frame does whether or not a marker shows it.
void advancePulse(GameState& state, std::uint32_t now);
// Clears the screen and draws the picture of the game; numbers are drawn through `text` when
// there is one.
void composeFrame(platform::Image& screen, const Game& game, const GameState& state, platform::TextPainter* text);
// One whole frame: the pulse steps, then the picture is drawn.
void drawFrame(platform::Image& screen, const Game& game, GameState& state, std::uint32_t now,
               platform::TextPainter* text);
// The part of `state` that composeFrame shows: the pulse tick never, the pulse's step never, its
// radius only while a drag marker is drawn with it. Two states with the same part give the same
// picture of one game.
GameState shownPart(GameState state);

} // namespace morpion

// The Sokoban game's sprite sheet, drawn procedurally: one row of 32 × 32 tiles and a looping strip.
#pragma once

#include "platform/image.h"

namespace assets {

namespace sokoban_sheet {
constexpr int tileSize = 32;
// Left edges of the tiles in the row.
constexpr int wallX = 0;
constexpr int floorX = 32;
constexpr int goalX = 64;
constexpr int boxX = 96;
constexpr int boxOnGoalX = 128;
constexpr int playerAX = 160;
constexpr int playerBX = 192;
// The decoration strip: the game slides a tile-wide window from stripX to stripX + stripPeriod,
// then jumps back, so the columns a period apart are identical and the loop has no seam.
// Its black pixels are left out when it is blended over the floor.
constexpr int stripX = 224;
constexpr int stripWidth = 128;
constexpr int stripPeriod = 96;
constexpr int width = stripX + stripWidth;
constexpr int height = tileSize;
} // namespace sokoban_sheet

// The whole sheet, the same pixels on every call and every run.
platform::Image makeSokobanSheet();

} // namespace assets

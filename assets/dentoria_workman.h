// The desktop toy's sprite sheet: a little workman in cap and overalls, walking and hammering.
#pragma once

#include "platform/image.h"

namespace assets::dentoria_workman {

constexpr int cell = 96;
constexpr int columns = 19, rows = 3;
constexpr int width = cell * columns, height = cell * rows;

// Where each cycle's frames sit: rows, and the first column of the cycle in its row.
constexpr int walkFrames = 8, workFrames = 11;
constexpr int walkRightRow = 0, workBRow = 0;
constexpr int walkLeftRow = 1, workARow = 1;
constexpr int walkUpRightRow = 2, walkDownRightRow = 2, idleRow = 2;
constexpr int workColumn = 8, walkDownRightColumn = 8, idleColumn = 16;
// The frame of a work cycle on which the hammer lands.
constexpr int blowFrame = 7;

// The whole sheet, transparent where there is no workman, the same pixels on every call.
platform::Image makeSpriteSheet();

} // namespace assets::dentoria_workman

// The four levels built into the game, as the byte strings the board is decoded from.
#pragma once

#include <cstdint>
#include <span>

namespace sokoban {

constexpr int levelCount = 4;

// Header (last column, last row, box count) then the cells row by row from the top.
// Empty for a level number outside 1..levelCount.
std::span<const std::int8_t> levelData(int level);

} // namespace sokoban

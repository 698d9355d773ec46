// A plain breadth-first search over box pushes, used by the tests to prove every built-in level
// can be solved under the game's push rules.
#pragma once

#include <optional>
#include <string>

namespace sokoban::testing {

// Moves as letters R, L, D, U from the level's start, or nothing when the search finds no
// solution.
std::optional<std::string> solveLevel(int level);

// The direction of a move letter.
struct Direction {
    int dx, dy;
};
Direction directionOf(char move);

} // namespace sokoban::testing

// The rules of Morpion solitaire: the grid and its starting cross, moves that draw a line of
// five and add one point, undo and redo, the score and the cells where a move is possible.
// No window or drawing here.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace morpion {

constexpr int gridSize = 27;  // cells 0..26 in both directions, stored and saved
constexpr int drawnSize = 26; // cells 0..25 are drawn and searched for hints
constexpr int lineSteps = 4;  // a line spans five cells

struct GridPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const GridPoint&) const = default;
};

// Stored as dragged: start cell then end cell.
struct PlayedLine {
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
    bool operator==(const PlayedLine&) const = default;
};

// Orientation bits, whatever the direction of the drag.
enum Orientation : std::uint8_t {
    NoOrientation = 0,
    Vertical = 1,
    Horizontal = 2,
    DownRight = 4,
    UpRight = 8,
};

// The orientation of a segment from (0, 0) to (dx, dy): one of the four for the eight shapes of
// a line, NoOrientation for anything else.
Orientation orientationOf(int dx, int dy);
Orientation orientationOf(const PlayedLine& line);
// True when (dx, dy) is (0, ±4), (±4, 0) or (±4, ±4).
bool isLineShape(int dx, int dy);

inline bool insideGrid(int x, int y) { return x >= 0 && y >= 0 && x < gridSize && y < gridSize; }

// Cell (x, y) is element y × 27 + x, the order of the saved file.
struct Grid {
    std::array<std::int32_t, gridSize * gridSize> cells{};

    // Outside the grid every cell reads as empty and writes are dropped.
    std::int32_t at(int x, int y) const { return insideGrid(x, y) ? cells[std::size_t(y * gridSize + x)] : 0; }
    void set(int x, int y, std::int32_t value)
    {
        if (insideGrid(x, y))
            cells[std::size_t(y * gridSize + x)] = value;
    }
    bool operator==(const Grid&) const = default;
};

// The whole game; `points` and `lines` (and the two redo lists) always have the same length.
// The loader fills a Game of its own and assigns it once it has checked everything.
struct Game {
    Grid grid;
    std::vector<GridPoint> points;
    std::vector<PlayedLine> lines;
    std::vector<GridPoint> redoPoints; // the last one is replayed first
    std::vector<PlayedLine> redoLines;
    bool operator==(const Game&) const = default;
};

// The 36 points of the starting cross, row by row.
const std::array<GridPoint, 36>& startingCross();

void newGame(Game& game);
// Draws the line from `start` to `end` when the move rule allows it; returns whether it did.
bool playLine(Game& game, GridPoint start, GridPoint end);
bool undoMove(Game& game);
bool redoMove(Game& game);
int score(const Game& game);
// The empty cells of columns and rows 0..25 where some move inside that area is possible, in
// row order (by y, then x).
std::vector<GridPoint> findHints(const Game& game);

} // namespace morpion

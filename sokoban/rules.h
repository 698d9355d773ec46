// The rules of the game: the board of a level, steps and pushes, the counters, undo and the
// solved test. No window, drawing or keyboard here.
#pragma once

#include <cstdint>
#include <vector>

namespace sokoban {

using CellCode = std::int8_t;

inline constexpr CellCode Outside = 0;
inline constexpr CellCode Wall = 1;
inline constexpr CellCode Floor = 2;
inline constexpr CellCode Goal = 3;
inline constexpr CellCode Box = 4;
inline constexpr CellCode BoxOnGoal = 5;
inline constexpr CellCode PlayerStart = 6; // level data only: the board keeps Floor under the player
inline constexpr CellCode Animated = 8;

// Native width on purpose: the 32-bit and 64-bit builds keep their undo entries in their own
// word size.
using UndoKind = std::intptr_t;

inline constexpr UndoKind Step = 0;
inline constexpr UndoKind PushFloorToFloor = 10;
inline constexpr UndoKind PushFloorToGoal = 11;
inline constexpr UndoKind PushGoalToFloor = 12;
inline constexpr UndoKind PushGoalToGoal = 13;

struct UndoEntry {
    std::int8_t dx = 0;
    std::int8_t dy = 0;
    UndoKind kind = Step;

    bool operator==(const UndoEntry&) const = default;
};

// Entry 0 is the sentinel laid down at every level start. New entries go right after the current
// one and undo removes the current one, so the current entry is always the last.
struct UndoStack {
    std::vector<UndoEntry> entries;

    bool canUndo() const { return entries.size() > 1; }
    bool operator==(const UndoStack&) const = default;
};

class Board {
public:
    Board() = default;
    Board(int columns, int rows);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Beyond the edge every cell reads as Outside and writes are dropped, so no level data can
    // lead a step or a push off the board.
    CellCode at(int column, int row) const;
    void set(int column, int row, CellCode code);

    bool operator==(const Board&) const = default;

private:
    bool inside(int column, int row) const { return column >= 0 && row >= 0 && column < columns_ && row < rows_; }

    int columns_ = 0;
    int rows_ = 0;
    std::vector<CellCode> cells_;
};

struct Game {
    std::int8_t levelNumber = 1;
    std::int8_t lastColumn = 0;
    std::int8_t lastRow = 0;
    std::int8_t boxCount = 0;
    Board board;
    std::int8_t playerColumn = 0;
    std::int8_t playerRow = 0;
    std::int32_t moves = 0;
    std::int32_t pushes = 0;
    UndoStack undoStack;

    bool operator==(const Game&) const = default;
};

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

constexpr int tileSize = 32;

// Decodes level 1..4 into the game, with the counters at 0 and only the sentinel on the undo
// stack; returns the window size the level needs. Any other number leaves an empty board.
WindowSize loadLevel(Game& game, int level);

// (dx, dy) is one of (1, 0), (-1, 0), (0, 1), (0, -1). Returns whether the player moved.
bool tryMove(Game& game, int dx, int dy);

// Reverts the latest step or push; false, with nothing changed, when none is left.
bool undoLast(Game& game);

bool isSolved(const Game& game);

int nextLevel(int level);

} // namespace sokoban

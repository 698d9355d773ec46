// Stepping, pushing and undoing on the board.
#include "rules.h"

#include "levels.h"

namespace sokoban {

Board::Board(int columns, int rows)
{
    // A size of zero or less keeps the default 0 by 0 board. Converted to size_t, a negative size
    // would become a huge cell count.
    if (columns <= 0 || rows <= 0)
        return;
    columns_ = columns;
    rows_ = rows;
    cells_.assign(std::size_t(columns) * std::size_t(rows), Outside);
}

CellCode Board::at(int column, int row) const
{
    // Cells lie row after row: on a board 10 columns wide, column 3 of row 1 is index 13.
    return inside(column, row) ? cells_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)] : Outside;
}

void Board::set(int column, int row, CellCode code)
{
    if (inside(column, row))
        cells_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)] = code;
}

WindowSize loadLevel(Game& game, int level)
{
    const auto data = levelData(level);
    game.moves = 0;
    game.pushes = 0;
    // Replaces the whole stack, so undo cannot reach back into the level played before.
    game.undoStack.entries.assign(1, UndoEntry{0, 0, Step});
    // Three header values must be present before any are read. On this path levelNumber and the
    // player's position keep their old values.
    if (data.size() < 3) {
        game.lastColumn = game.lastRow = game.boxCount = 0;
        game.board = Board();
        return {};
    }
    game.levelNumber = std::int8_t(level);
    game.lastColumn = data[0];
    game.lastRow = data[1];
    game.boxCount = data[2];
    // The header gives last indices, not counts: 9 and 7 make a board of 10 by 8 cells and a
    // window of 320 by 256.
    game.board = Board(game.lastColumn + 1, game.lastRow + 1);
    std::size_t next = 3;
    for (int row = 0; row <= game.lastRow; ++row) {
        // If the data runs out early, the remaining cells stay Outside, as the Board constructor
        // filled them.
        for (int column = 0; column <= game.lastColumn && next < data.size(); ++column) {
            CellCode code = data[next++];
            if (code == PlayerStart) {
                game.playerColumn = std::int8_t(column);
                game.playerRow = std::int8_t(row);
                code = Floor;
            }
            game.board.set(column, row, code);
        }
    }
    return {(game.lastColumn + 1) * tileSize, (game.lastRow + 1) * tileSize};
}

namespace {

// What a push leaves behind and where the box lands, by the cell the box stood on and the
// cell beyond it; Step means the push is refused.
struct Push {
    UndoKind kind;
    CellCode left;
    CellCode landed;
};

Push pushInto(CellCode from, CellCode beyond)
{
    const bool fromGoal = from == BoxOnGoal;
    const CellCode left = fromGoal ? Goal : Floor;
    if (beyond == Floor)
        return {fromGoal ? PushGoalToFloor : PushFloorToFloor, left, Box};
    if (beyond == Goal)
        return {fromGoal ? PushGoalToGoal : PushFloorToGoal, left, BoxOnGoal};
    // Walls, other boxes, Outside and Animated cells all stop a box.
    return {Step, 0, 0};
}

} // namespace

bool tryMove(Game& game, int dx, int dy)
{
    const int tx = game.playerColumn + dx, ty = game.playerRow + dy;
    const CellCode target = game.board.at(tx, ty);
    UndoKind kind = Step;
    if (target == Box || target == BoxOnGoal) {
        const int bx = tx + dx, by = ty + dy;
        // Settled before anything is written, so a refused push leaves the game unchanged.
        const Push push = pushInto(target, game.board.at(bx, by));
        if (push.kind == Step)
            return false;
        game.board.set(tx, ty, push.left);
        game.board.set(bx, by, push.landed);
        ++game.pushes;
        kind = push.kind;
    } else if (target != Floor && target != Goal) {
        return false;
    }
    game.playerColumn = std::int8_t(tx);
    game.playerRow = std::int8_t(ty);
    ++game.moves;
    // Direction and kind are enough for undoLast to rebuild both cells, so no cell codes are
    // stored.
    game.undoStack.entries.push_back({std::int8_t(dx), std::int8_t(dy), kind});
    return true;
}

bool undoLast(Game& game)
{
    if (!game.undoStack.canUndo())
        return false;
    const UndoEntry e = game.undoStack.entries.back();
    game.playerColumn = std::int8_t(game.playerColumn - e.dx);
    game.playerRow = std::int8_t(game.playerRow - e.dy);
    --game.moves;
    if (e.kind != Step) {
        // The player has already stepped back, so this is the cell the box was pushed from. After
        // a push right from column 3, the box went from 4 to 5 and the player to 4; undo puts the
        // player on 3, the box on 4 and clears 5.
        const int tx = game.playerColumn + e.dx, ty = game.playerRow + e.dy;
        const bool fromGoal = e.kind == PushGoalToFloor || e.kind == PushGoalToGoal;
        const bool toGoal = e.kind == PushFloorToGoal || e.kind == PushGoalToGoal;
        game.board.set(tx, ty, fromGoal ? BoxOnGoal : Box);
        game.board.set(tx + e.dx, ty + e.dy, toGoal ? Goal : Floor);
        --game.pushes;
    }
    game.undoStack.entries.pop_back();
    return true;
}

bool isSolved(const Game& game)
{
    // The count is compared only after a box is found, so a boxCount of 0, as on an empty board,
    // is never solved.
    int placed = 0;
    for (int row = 0; row < game.board.rows(); ++row)
        for (int column = 0; column < game.board.columns(); ++column)
            if (game.board.at(column, row) == BoxOnGoal && ++placed == game.boxCount)
                return true;
    return false;
}

int nextLevel(int level) { return level >= levelCount ? 1 : level + 1; }

} // namespace sokoban

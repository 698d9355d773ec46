// Rules: level decoding, steps and pushes with their undo, the solved test and the level cycle.
#include "solver.h"

#include "sokoban/levels.h"
#include "sokoban/rules.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace sokoban {

// Runs the move, undo, level and solved rules on Game values and compares the results. Small
// boards are drawn as text, turned into a Game by gameFrom, moved once, compared with a second
// drawing, then undone and compared with a copy of the start. Built-in levels come through
// loadLevel and are checked for layout, random play with undo, and a full solution from the
// solver. PrintTo lets GoogleTest show a Board as rows of cell codes when a comparison fails.
void PrintTo(const Board& board, std::ostream* out)
{
    for (int r = 0; r < board.rows(); ++r) {
        *out << "\n  ";
        for (int c = 0; c < board.columns(); ++c)
            *out << int(board.at(c, r));
    }
}

namespace {

// A one-row or several-row board drawn as text: # wall, space floor, . goal, $ box, * box on
// goal, ~ animated, _ outside, @ the player on floor, + the player on a goal.
Game gameFrom(const std::vector<std::string>& rows)
{
    Game g;
    // The first row sets the width, so a drawing needs at least one row and none longer than the
    // first.
    g.board = Board(int(rows.front().size()), int(rows.size()));
    // One default entry sits at the bottom, as after loadLevel; undoLast returns false once only
    // that entry remains.
    g.undoStack.entries.assign(1, {});
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c) {
            // A space matches no case and stays Floor, as does the cell under @.
            CellCode code = Floor;
            switch (rows[r][c]) {
            case '#': code = Wall; break;
            case '.': code = Goal; break;
            case '$': code = Box; break;
            case '*': code = BoxOnGoal; break;
            case '~': code = Animated; break;
            case '_': code = Outside; break;
            // Falling through keeps the goal in the cell and also records the player, whose
            // position is held outside the board.
            case '+': code = Goal; [[fallthrough]];
            case '@': g.playerColumn = std::int8_t(c); g.playerRow = std::int8_t(r); break;
            }
            g.board.set(c, r, code);
        }
    return g;
}

struct MoveCase {
    const char* what;
    std::vector<std::string> before;
    int dx, dy;
    std::vector<std::string> after; // empty: the move is refused
    // Read only for accepted moves; refused cases carry Step as a filler.
    UndoKind kind;
};

// For example, "@*." moved right gives " +*": the player stands on the goal the box left, the box
// is on the next goal, and the entry is PushGoalToGoal.
const MoveCase moveCases[] = {
    {"step onto floor", {"@ "}, 1, 0, {" @"}, Step},
    {"step onto a goal", {".@"}, -1, 0, {"+ "}, Step},
    {"wall", {"@#"}, 1, 0, {}, Step},
    {"animated cell", {"@~"}, 1, 0, {}, Step},
    {"outside cell", {"@_"}, 1, 0, {}, Step},
    {"edge of the board", {"@"}, 1, 0, {}, Step},
    {"push floor to floor", {"@$ "}, 1, 0, {" @$"}, PushFloorToFloor},
    {"push floor to goal", {"@$."}, 1, 0, {" @*"}, PushFloorToGoal},
    {"push goal to floor", {"@* "}, 1, 0, {" +$"}, PushGoalToFloor},
    {"push goal to goal", {"@*."}, 1, 0, {" +*"}, PushGoalToGoal},
    {"push down", {"@", "$", "."}, 0, 1, {" ", "@", "*"}, PushFloorToGoal},
    {"push up off a goal", {" ", "*", "@"}, 0, -1, {"$", "+", " "}, PushGoalToFloor},
    {"box against box", {"@$$ "}, 1, 0, {}, Step},
    {"box on goal against box", {"@*$ "}, 1, 0, {}, Step},
    {"box against wall", {"@$#"}, 1, 0, {}, Step},
    {"box against animated", {"@$~"}, 1, 0, {}, Step},
    {"box against the edge", {"@$"}, 1, 0, {}, Step},
};

TEST(Rules, MovesAndTheirUndo)
{
    for (const MoveCase& c : moveCases) {
        SCOPED_TRACE(c.what);
        const Game start = gameFrom(c.before);
        Game g = start;
        const bool moved = tryMove(g, c.dx, c.dy);
        if (c.after.empty()) {
            EXPECT_FALSE(moved);
            EXPECT_EQ(g, start); // nothing counted, nothing recorded
            continue;
        }
        ASSERT_TRUE(moved);
        // Supplies only the board and the player's position; the counters are checked against
        // fixed values, since gameFrom does not set them.
        Game expected = gameFrom(c.after);
        EXPECT_EQ(g.board, expected.board);
        EXPECT_EQ(g.playerColumn, expected.playerColumn);
        EXPECT_EQ(g.playerRow, expected.playerRow);
        EXPECT_EQ(g.moves, 1);
        EXPECT_EQ(g.pushes, c.kind == Step ? 0 : 1);
        EXPECT_EQ(g.undoStack.entries.back(), (UndoEntry{std::int8_t(c.dx), std::int8_t(c.dy), c.kind}));
        ASSERT_TRUE(undoLast(g));
        EXPECT_EQ(g, start);
        EXPECT_FALSE(undoLast(g));
    }
}

TEST(Rules, LevelOneDecodes)
{
    Game g;
    // Ten columns by eight rows in 320 by 256 makes each cell 32 pixels square.
    EXPECT_EQ(loadLevel(g, 1), (WindowSize{320, 256}));
    EXPECT_EQ(g.board.columns(), 10);
    EXPECT_EQ(g.board.rows(), 8);
    EXPECT_EQ(g.playerColumn, 3);
    EXPECT_EQ(g.playerRow, 1);
    EXPECT_EQ(g.board.at(3, 1), Floor);
    EXPECT_EQ(g.boxCount, 3);
    EXPECT_EQ(g.moves, 0);
    EXPECT_EQ(g.pushes, 0);
    EXPECT_EQ(g.undoStack.entries, std::vector<UndoEntry>{UndoEntry{}});
    EXPECT_EQ(g.board.at(0, 6), Animated);
    EXPECT_EQ(g.board.at(9, 0), Outside);
}

TEST(Rules, EveryLevelHasAsManyBoxesAndGoalsAsItsHeaderSays)
{
    // Indexed by level - 1, so a fifth level would need its size added here.
    const WindowSize sizes[] = {{320, 256}, {288, 256}, {288, 224}, {288, 256}};
    for (int level = 1; level <= levelCount; ++level) {
        SCOPED_TRACE(level);
        Game g;
        EXPECT_EQ(loadLevel(g, level), sizes[level - 1]);
        int boxes = 0, goals = 0;
        for (int r = 0; r < g.board.rows(); ++r)
            for (int c = 0; c < g.board.columns(); ++c) {
                const CellCode code = g.board.at(c, r);
                // BoxOnGoal counts on both sides, so "*$." would give two boxes and two goals.
                boxes += code == Box || code == BoxOnGoal;
                goals += code == Goal || code == BoxOnGoal;
                EXPECT_NE(code, PlayerStart);
            }
        EXPECT_EQ(boxes, g.boxCount);
        EXPECT_EQ(goals, g.boxCount);
    }
}

TEST(Rules, LevelThreeStartsWithOneBoxPlacedButUnsolved)
{
    Game g;
    loadLevel(g, 3);
    EXPECT_EQ(g.board.at(6, 4), BoxOnGoal);
    EXPECT_FALSE(isSolved(g));
}

TEST(Rules, SolvedNeedsEveryBoxOnAGoal)
{
    Game g = gameFrom({"*$."});
    // gameFrom leaves boxCount alone, so it is set here to the number of boxes drawn.
    g.boxCount = 2;
    EXPECT_FALSE(isSolved(g));
    g = gameFrom({"**"});
    g.boxCount = 2;
    EXPECT_TRUE(isSolved(g));
}

TEST(Rules, LevelsCycle)
{
    EXPECT_EQ(nextLevel(1), 2);
    EXPECT_EQ(nextLevel(2), 3);
    EXPECT_EQ(nextLevel(3), 4);
    EXPECT_EQ(nextLevel(4), 1);
}

TEST(Rules, UndoKindHasTheNativeWordSize)
{
    EXPECT_EQ(sizeof(UndoEntry::kind), sizeof(void*));
#if defined(__i386__) || defined(_M_IX86)
    EXPECT_EQ(sizeof(UndoEntry::kind), 4u);
#elif defined(__x86_64__) || defined(_M_X64)
    EXPECT_EQ(sizeof(UndoEntry::kind), 8u);
#endif
}

TEST(Rules, UndoingEveryMoveRestoresTheStart)
{
    // The fixed seed repeats the same walks on every run, so a failure can be reproduced.
    std::mt19937 random(20261220);
    const testing::Direction directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int level = 1; level <= levelCount; ++level) {
        for (int round = 0; round < 50; ++round) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " round " << round);
            Game g;
            loadLevel(g, level);
            const Game start = g;
            // Accepted moves minus undone ones, which is also how many undos must succeed before
            // the start is reached.
            int moved = 0;
            for (int i = 0; i < 300; ++i) {
                const auto [dx, dy] = directions[random() % 4];
                moved += tryMove(g, dx, dy);
                // About one pass in five tries an undo. With nothing left to undo the call returns
                // false and the count stays put.
                if (random() % 5 == 0 && undoLast(g))
                    --moved;
            }
            EXPECT_EQ(g.moves, moved);
            for (int i = 0; i < moved; ++i)
                ASSERT_TRUE(undoLast(g));
            EXPECT_EQ(g, start);
            EXPECT_FALSE(undoLast(g));
        }
    }
}

TEST(Rules, EveryLevelCanBeSolved)
{
    for (int level = 1; level <= levelCount; ++level) {
        SCOPED_TRACE(level);
        const auto solution = testing::solveLevel(level);
        ASSERT_TRUE(solution.has_value());
        Game g;
        loadLevel(g, level);
        for (char move : *solution) {
            // The solution must not reach the solved state before its last move.
            ASSERT_FALSE(isSolved(g));
            const auto [dx, dy] = testing::directionOf(move);
            ASSERT_TRUE(tryMove(g, dx, dy)) << "move " << move;
        }
        EXPECT_TRUE(isSolved(g));
        EXPECT_EQ(g.moves, int(solution->size()));
    }
}

} // namespace
} // namespace sokoban

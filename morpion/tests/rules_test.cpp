// Rules: the starting cross and its 28 moves, the line rule, undo and redo, and the hint search
// against a brute force over every five-cell window.
#include "morpion/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace morpion {

// Each test builds its own Game, from the starting cross or by setting single cells, plays lines
// on it and checks the grid, the lists or the hints that result. The hint search is held to fixed
// lists and also to random games, where the hints at each position must equal those found by
// trying playLine on the windows themselves. PrintTo sits in GridPoint's own namespace so that
// gtest finds it and prints points as coordinates when a check fails.
void PrintTo(const GridPoint& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }

namespace {

Game started()
{
    Game g;
    newGame(g);
    return g;
}

TEST(MorpionRules, NewGameHoldsTheCrossOnly)
{
    const std::vector<std::vector<int>> rows = {
        {11, 12, 13, 14}, {11, 14}, {11, 14}, {8, 9, 10, 11, 14, 15, 16, 17}, {8, 17},
        {8, 17}, {8, 9, 10, 11, 14, 15, 16, 17}, {11, 14}, {11, 14}, {11, 12, 13, 14}};
    Game g;
    // A stray move and a point off the cross go in first, so newGame has to clear the old game and
    // not just add the cross to it.
    g.points.push_back({1, 1});
    g.grid.set(0, 0, 1);
    newGame(g);
    Grid expected;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int x : rows[r])
            expected.set(x, 8 + int(r), 1);
    EXPECT_EQ(g.grid, expected);
    EXPECT_TRUE(g.points.empty() && g.lines.empty() && g.redoPoints.empty() && g.redoLines.empty());
    EXPECT_EQ(score(g), 0);
}

TEST(MorpionRules, TwentyEightMovesAtTheStart)
{
    const std::vector<GridPoint> expected = {
        {10, 8}, {15, 8}, {11, 7}, {14, 7}, {8, 10}, {10, 10}, {15, 10}, {17, 10}, {7, 11}, {12, 11},
        {13, 11}, {18, 11}, {11, 12}, {14, 12}, {11, 13}, {14, 13}, {7, 14}, {12, 14}, {13, 14}, {18, 14},
        {8, 15}, {10, 15}, {15, 15}, {17, 15}, {10, 17}, {15, 17}, {11, 18}, {14, 18}};
    std::vector<GridPoint> sorted = expected;
    // The list above is not in scan order, while findHints returns its cells by row and then
    // column, so it is sorted the same way before comparing.
    std::sort(sorted.begin(), sorted.end(), [](GridPoint a, GridPoint b) { return std::pair(a.y, a.x) < std::pair(b.y, b.x); });
    EXPECT_EQ(findHints(started()), sorted);
}

TEST(MorpionRules, LinesMayTouchEndToEndButNotShareASegment)
{
    Game g = started();
    ASSERT_TRUE(playLine(g, {11, 8}, {11, 12}));
    EXPECT_EQ(g.points.back(), (GridPoint{11, 12}));
    const Game before = g;
    // Cells 9 to 12 are filled and 13 is empty, so the count of empty cells allows this line. Only
    // the segment rule refuses it: the lower ends are 8 and 9, a gap of 1, which is less than
    // four.
    EXPECT_FALSE(playLine(g, {11, 9}, {11, 13})); // one empty cell, but three shared segments
    EXPECT_EQ(g, before);
    // The lower ends are now 8 and 12, a gap of exactly four, so the lines touch without
    // overlapping. Dragging upwards makes no difference, since the smaller coordinate is what is
    // compared.
    ASSERT_TRUE(playLine(g, {11, 16}, {11, 12})); // shares the end cell (11, 12) only
    EXPECT_EQ(g.points.back(), (GridPoint{11, 13}));
    EXPECT_EQ(g.lines.back(), (PlayedLine{11, 16, 11, 12})); // stored as dragged
    // A line of another orientation may cross both.
    Game h = started();
    ASSERT_TRUE(playLine(h, {7, 11}, {11, 11}));
    ASSERT_TRUE(playLine(h, {11, 11}, {11, 7}));
}

TEST(MorpionRules, DiagonalsConflictOnlyOnTheirOwnDiagonal)
{
    Game g;
    // Cells 6 and 8 of the diagonal are left empty, so that each line below finds exactly one
    // empty cell and the refusals can come only from shared segments.
    for (int i : {2, 3, 4, 5, 7, 9, 10})
        g.grid.set(i, i, 1);
    ASSERT_TRUE(playLine(g, {2, 2}, {6, 6}));  // adds (6, 6)
    EXPECT_FALSE(playLine(g, {4, 4}, {8, 8})); // one empty cell, two shared segments
    EXPECT_FALSE(playLine(g, {8, 8}, {4, 4})); // whichever way it is dragged
    ASSERT_TRUE(playLine(g, {6, 6}, {10, 10})); // end to end: adds (8, 8)

    // The up-right diagonal through (4, 4) crosses the line; the parallel track beside it is
    // another diagonal. Neither conflicts.
    for (GridPoint p : {GridPoint{2, 6}, {3, 5}, {5, 3}, {3, 2}, {4, 3}, {5, 4}, {6, 5}})
        g.grid.set(p.x, p.y, 1);
    // Here x + y is 8 all along, and (6, 2) is the one empty cell.
    EXPECT_TRUE(playLine(g, {2, 6}, {6, 2}));
    // On this track y - x is -1, while the lines already played on the main diagonal have 0, so
    // sameTrack keeps them apart.
    EXPECT_TRUE(playLine(g, {7, 6}, {3, 2}));
    EXPECT_EQ(g.points.back(), (GridPoint{7, 6}));
}

TEST(MorpionRules, RefusedDragsChangeNothing)
{
    struct Case {
        const char* what;
        GridPoint s, e;
    };
    // The first four cases fail on their shape, before any cell is read. The last two have a valid
    // shape, four steps along a row or a diagonal, but one end lies off the grid.
    const Case cases[] = {
        {"three steps", {8, 11}, {11, 11}},
        {"five steps", {6, 11}, {11, 11}},
        {"not a line", {7, 11}, {11, 13}},
        {"no step at all", {7, 11}, {7, 11}},
        {"two empty cells", {6, 11}, {10, 11}},
        {"ends outside the grid", {-3, 11}, {1, 11}},
        {"starts outside the grid", {30, 30}, {26, 26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g = started();
        const Game before = g;
        EXPECT_FALSE(playLine(g, c.s, c.e));
        EXPECT_EQ(g, before);
    }
}

TEST(MorpionRules, UndoAndRedoKeepTheNumbering)
{
    Game g = started();
    EXPECT_FALSE(undoMove(g));
    EXPECT_FALSE(redoMove(g));
    ASSERT_TRUE(playLine(g, {7, 11}, {11, 11}));
    ASSERT_TRUE(playLine(g, {10, 8}, {14, 8}));
    ASSERT_TRUE(playLine(g, {11, 7}, {11, 11}));
    const Game three = g;
    ASSERT_TRUE(undoMove(g));
    EXPECT_EQ(score(g), 2);
    EXPECT_EQ(g.grid.at(11, 7), 0);
    ASSERT_TRUE(redoMove(g));
    // The whole Game is compared, so the redo lists must be empty again as well as the point and
    // line back in place.
    EXPECT_EQ(g, three);
    EXPECT_EQ(g.points[2], (GridPoint{11, 7}));

    ASSERT_TRUE(undoMove(g));
    ASSERT_TRUE(undoMove(g));
    // Undone moves are pushed at the back, so the latest undone, (10, 8), comes last and would be
    // replayed first.
    EXPECT_EQ(g.redoPoints, (std::vector<GridPoint>{{11, 7}, {10, 8}}));
    ASSERT_TRUE(playLine(g, {7, 14}, {11, 14})); // a new move forgets what was undone
    EXPECT_TRUE(g.redoPoints.empty() && g.redoLines.empty());
    EXPECT_FALSE(redoMove(g));
}

TEST(MorpionRules, RowTwentySixPlaysButIsNeverAHint)
{
    // Rows 25 and 26 get the same four points. Both rows are in the grid, but only row 25 is in
    // the searched area, so just one of the two possible moves is hinted.
    Game g;
    for (int x = 0; x < 4; ++x)
        g.grid.set(x, 26, 1);
    for (int x = 0; x < 4; ++x)
        g.grid.set(x, 25, 1);
    const auto hints = findHints(g);
    EXPECT_EQ(hints, (std::vector<GridPoint>{{4, 25}}));
    ASSERT_TRUE(playLine(g, {0, 26}, {4, 26}));
    EXPECT_EQ(g.grid.at(4, 26), 1);
}

// Every five-cell window inside columns and rows 0..25, tried with playLine (then taken back).
std::vector<GridPoint> bruteForceHints(Game game)
{
    // Keyed by row and then column, the set yields cells in the order findHints uses and merges a
    // cell reached through several windows.
    std::set<std::pair<int, int>> found;
    // Four directions are enough, because a line dragged the other way covers the same cells and
    // meets the same conflicts.
    const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (int y = 0; y < drawnSize; ++y)
        for (int x = 0; x < drawnSize; ++x)
            for (const auto& u : steps) {
                const GridPoint s{x, y}, e{x + 4 * u[0], y + 4 * u[1]};
                if (e.x < 0 || e.y < 0 || e.x >= drawnSize || e.y >= drawnSize)
                    continue;
                int empty = 0;
                for (int k = 0; k <= 4; ++k)
                    empty += game.grid.at(x + k * u[0], y + k * u[1]) == 0;
                if (empty != 1)
                    continue;
                if (playLine(game, s, e)) {
                    found.insert({game.points.back().y, game.points.back().x});
                    // Undoing leaves the move on the redo lists, so these are emptied too and the
                    // next window is tried on the position as it was.
                    undoMove(game);
                    game.redoPoints.clear();
                    game.redoLines.clear();
                }
            }
    std::vector<GridPoint> out;
    for (auto [y, x] : found)
        out.push_back({x, y});
    return out;
}

TEST(MorpionRules, HintsMatchEveryPlayableWindowOverRandomGames)
{
    // The seed is fixed and the raw output is used without a distribution, so each run plays the
    // same games.
    std::mt19937 random(27);
    const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (int game = 0; game < 200; ++game) {
        Game g = started();
        // Each pass fills one more cell of a finite grid, so the game must run out of hints.
        for (;;) {
            const auto hints = findHints(g);
            ASSERT_EQ(hints, bruteForceHints(g)) << "game " << game << " after " << score(g) << " moves";
            if (hints.empty())
                break;
            // Play a random hint through one of its windows, in a random drag direction.
            const GridPoint c = hints[random() % hints.size()];
            bool played = false;
            for (int attempt = 0; attempt < 40 && !played; ++attempt) {
                const auto& u = steps[random() % 4];
                const int back = int(random() % 5);
                // The window is placed so that c is its cell number back: with c at (12, 11), a
                // horizontal step and back 2, it runs from (10, 11) to (14, 11).
                GridPoint s{c.x - back * u[0], c.y - back * u[1]}, e{s.x + 4 * u[0], s.y + 4 * u[1]};
                if (random() % 2)
                    std::swap(s, e);
                played = playLine(g, s, e);
            }
            // Forty draws among twenty windows miss a hint that has a single playable window about
            // one time in eight, so all of its windows are then tried in turn.
            for (int i = 0; i < 20 && !played; ++i) // fall back to a plain search
                for (const auto& u : steps)
                    for (int back = 0; back <= 4 && !played; ++back)
                        played = playLine(g, {c.x - back * u[0], c.y - back * u[1]},
                                          {c.x + (4 - back) * u[0], c.y + (4 - back) * u[1]});
            ASSERT_TRUE(played) << "hint " << c.x << "," << c.y << " admits no move";
            // The hinted cell was empty and lies in the window played, and a move fills exactly
            // one empty cell, so the point added must be c.
            ASSERT_EQ(g.points.back(), c);
        }
    }
}

} // namespace
} // namespace morpion

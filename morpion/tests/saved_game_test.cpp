// Saved games: a hand-made file, sizes, round trips, damaged files refused, the state made safe.
#include "morpion/saved_game.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

namespace morpion {

// Tests how a Morpion game and its window state are turned into bytes and read back, in memory and
// through files on disk. FileParts and fileFrom build a file without calling the encoder, so the
// decoder and encoder are each compared with an independent writing of the layout. That known file
// then serves as the base for tables of damage, of odd but accepted content and of unsafe state
// values, each row altering a fresh copy. Games reached by playing real moves check the round
// trip, and the SavedGameFile fixture repeats the main cases in a temporary folder.
void PrintTo(const GridPoint& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
void PrintTo(const PlayedLine& l, std::ostream* out)
{
    *out << "(" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", " << l.y2 << ")";
}
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stay in morpion
// beside the types they print. Moved into the unnamed namespace below, they would no longer be
// found and failures would fall back to the default output.
void PrintTo(const GameState& s, std::ostream* out)
{
    *out << "{drag " << s.dragStartX << "," << s.dragStartY << " pointer " << s.dragPointerX << "," << s.dragPointerY
         << " flags " << s.showHints << s.showNumbers << s.crossStyle << " pulse " << s.pulseRadius << "/"
         << s.pulseStep << " tick " << s.pulseTick << "}";
}
// Only list sizes are printed, so two games that differ in a cell or a coordinate can look alike
// in a failed comparison.
void PrintTo(const Game& g, std::ostream* out)
{
    *out << "{" << g.points.size() << " moves, " << g.redoPoints.size() << " undone}";
}

namespace {

using Bytes = std::vector<std::uint8_t>;

// Everything a file holds, as plain numbers, so a file can be written from the layout alone and
// damaged one piece at a time.
struct FileParts {
    // Written in the order the encoder uses: drag start x and y, drag pointer x and y, the three
    // flags, pulse radius, pulse step, pulse tick. The array has a fixed length, so no count
    // precedes it in the file.
    std::array<std::int32_t, 10> state{};
    // Row by row, so cell (x, y) is at 27 * y + x. The braces zero the cells, which leaves the
    // board empty until knownParts fills it.
    std::array<std::int32_t, 27 * 27> cells{};
    // Nothing ties the lengths of these lists together, which lets a damage case give a point
    // without its line.
    std::vector<GridPoint> points, redoPoints;
    std::vector<PlayedLine> lines, redoLines;
};

// Appends v low byte first, whatever the byte order of the machine: 0x12345678 becomes 78 56 34
// 12, and -1 becomes four FF bytes.
void put32(Bytes& out, std::int32_t v)
{
    // The shifts work on an unsigned copy, where a negative value is taken modulo 2^32 and its
    // bits come out unchanged.
    const auto u = std::uint32_t(v);
    out.push_back(std::uint8_t(u & 0xFF));
    out.push_back(std::uint8_t((u >> 8) & 0xFF));
    out.push_back(std::uint8_t((u >> 16) & 0xFF));
    out.push_back(std::uint8_t((u >> 24) & 0xFF));
}

// Overwrites four bytes in place and leaves the size alone. The caller must ensure that at + 4
// does not pass the end of the file, since nothing here checks it.
void set32(Bytes& file, std::size_t at, std::int32_t v)
{
    Bytes four;
    put32(four, v);
    std::copy(four.begin(), four.end(), file.begin() + std::ptrdiff_t(at));
}

// Lays the parts out as state, grid, then points, redo points, lines and redo lines, each list
// preceded by its own count. Both point lists come before both line lists, and the offsets used to
// damage counts depend on that order.
Bytes fileFrom(const FileParts& p)
{
    Bytes out;
    for (std::int32_t v : p.state)
        put32(out, v);
    for (std::int32_t c : p.cells)
        put32(out, c);
    // The count comes from the list itself, so damage made to the parts still gives a file whose
    // counts match its contents. Wrong counts have to be patched in afterwards with set32.
    put32(out, std::int32_t(p.points.size()));
    for (GridPoint q : p.points) {
        put32(out, q.x);
        put32(out, q.y);
    }
    put32(out, std::int32_t(p.redoPoints.size()));
    for (GridPoint q : p.redoPoints) {
        put32(out, q.x);
        put32(out, q.y);
    }
    // A line takes 16 bytes, its start before its end, against 8 for a point.
    put32(out, std::int32_t(p.lines.size()));
    for (const PlayedLine& l : p.lines) {
        put32(out, l.x1);
        put32(out, l.y1);
        put32(out, l.x2);
        put32(out, l.y2);
    }
    put32(out, std::int32_t(p.redoLines.size()));
    for (const PlayedLine& l : p.redoLines) {
        put32(out, l.x1);
        put32(out, l.y1);
        put32(out, l.x2);
        put32(out, l.y2);
    }
    return out;
}

// The starting cross plus (7, 11) from the line (7, 11)-(11, 11); the line (18, 11)-(14, 11) was
// played and undone, so (18, 11) is empty and waits in the redo lists. The state's values are
// all safe already, so loading keeps them.
FileParts knownParts()
{
    FileParts p;
    // The tick has four different bytes, so a swapped byte order would show. The pointer is
    // already -1, -1 and the radius 9 is within range, so nothing here is altered by a load.
    p.state = {3, 20, -1, -1, 1, 0, 1, 9, -1, 0x12345678};
    const std::pair<int, std::vector<int>> rows[] = {
        {8, {11, 12, 13, 14}},
        {9, {11, 14}},
        {10, {11, 14}},
        {11, {7, 8, 9, 10, 11, 14, 15, 16, 17}},
        {12, {8, 17}},
        {13, {8, 17}},
        {14, {8, 9, 10, 11, 14, 15, 16, 17}},
        {15, {11, 14}},
        {16, {11, 14}},
        {17, {11, 12, 13, 14}},
    };
    // For example (7, 11) lands at 27 * 11 + 7 = 304. Swapping x and y would give 27 * 7 + 11 =
    // 200, a cell in another row.
    for (const auto& [y, xs] : rows)
        for (int x : xs)
            p.cells[std::size_t(27 * y + x)] = 1;
    // The played point is the start of its line and is also set in row 11 above. The undone point
    // (18, 11) appears only in its redo list, as undoing a move empties its cell.
    p.points = {{7, 11}};
    p.lines = {{7, 11, 11, 11}};
    p.redoPoints = {{18, 11}};
    p.redoLines = {{18, 11, 14, 11}};
    return p;
}

Bytes knownFile() { return fileFrom(knownParts()); }

// Where the counts sit in knownFile(), worked out from the layout: one element in each list.
constexpr std::size_t countOfPoints = 2956;
// The state and grid take 40 + 2916 = 2956 bytes, where the count of points stands. Its 4 bytes
// and one 8-byte point bring this count to 2968.
constexpr std::size_t countOfRedoPoints = 2968;
constexpr std::size_t countOfLines = 2980;
// One line takes 16 bytes, so 2980 + 4 + 16 = 3000. The same step once more gives the file size,
// 3020.
constexpr std::size_t countOfRedoLines = 3000;
constexpr std::size_t knownFileSize = 3020;

// The pointer and showNumbers keep the defaults of GameState, which must agree with the -1, -1 and
// 0 that knownParts writes. Changing those defaults would break the comparisons with knownFile().
GameState knownState()
{
    GameState s;
    s.dragStartX = 3;
    s.dragStartY = 20;
    s.showHints = 1;
    s.crossStyle = 1;
    s.pulseRadius = 9;
    s.pulseStep = -1;
    s.pulseTick = 0x12345678;
    return s;
}

// A new game with `moves` played through the rules, then `undos` of them taken back.
Game played(const std::vector<PlayedLine>& moves, int undos)
{
    // Failures here are reported with EXPECT because the ASSERT macros return without a value and
    // cannot be used in a function that returns a Game. A refused move is therefore reported and
    // the remaining moves are still tried.
    Game g;
    newGame(g);
    for (const PlayedLine& m : moves)
        EXPECT_TRUE(playLine(g, {m.x1, m.y1}, {m.x2, m.y2})) << ::testing::PrintToString(m);
    // Undos take back the latest move first, and undos must not exceed the number of moves or
    // undoMove has nothing to take back.
    for (int i = 0; i < undos; ++i)
        EXPECT_TRUE(undoMove(g));
    return g;
}

// Three moves legal from the start, each adding the first cell of its drag.
const std::vector<PlayedLine> threeMoves = {{7, 11, 11, 11}, {18, 11, 14, 11}, {11, 7, 11, 11}};

// Plays both lines and undoes the second, reaching through the rules the same game that knownParts
// spells out by hand.
Game knownGame() { return played({threeMoves[0], threeMoves[1]}, 1); }

// What the window relies on after any successful load.
void expectUsable(const SavedGame& s)
{
    const Game& g = s.game;
    EXPECT_EQ(g.points.size(), g.lines.size());
    EXPECT_EQ(g.redoPoints.size(), g.redoLines.size());
    for (std::int32_t c : g.grid.cells)
        EXPECT_TRUE(c == 0 || c == 1) << c;
    for (const auto* list : {&g.points, &g.redoPoints})
        for (GridPoint p : *list)
            EXPECT_TRUE(insideGrid(p.x, p.y)) << ::testing::PrintToString(p);
    for (const auto* list : {&g.lines, &g.redoLines})
        for (const PlayedLine& l : *list) {
            EXPECT_TRUE(insideGrid(l.x1, l.y1) && insideGrid(l.x2, l.y2)) << ::testing::PrintToString(l);
            // Works on differences between the ends, so it accepts a line dragged either way: (18,
            // 11)-(14, 11) gives -4, 0 and passes.
            EXPECT_TRUE(isLineShape(l.x2 - l.x1, l.y2 - l.y1)) << ::testing::PrintToString(l);
        }
    EXPECT_TRUE(s.state.showHints == 0 || s.state.showHints == 1);
    EXPECT_TRUE(s.state.showNumbers == 0 || s.state.showNumbers == 1);
    EXPECT_TRUE(s.state.crossStyle == 0 || s.state.crossStyle == 1);
    EXPECT_GE(s.state.pulseRadius, minPulseRadius);
    EXPECT_LE(s.state.pulseRadius, maxPulseRadius);
    EXPECT_TRUE(s.state.pulseStep == 1 || s.state.pulseStep == -1);
    // The pointer comes back as -1, -1 even if the file held a position, so a rubber band in
    // progress at saving time is not restored.
    EXPECT_EQ(s.state.dragPointerX, -1);
    EXPECT_EQ(s.state.dragPointerY, -1);
}

TEST(SavedGame, DecodesAHandMadeFile)
{
    const Bytes file = knownFile();
    // The count offsets are only right for a file of this size, so a mistake in the hand-made
    // layout stops the test here instead of looking like a decoder fault.
    ASSERT_EQ(file.size(), knownFileSize);
    const LoadResult r = decodeSavedGame(file);
    // Must be an ASSERT: the lines below dereference r.saved, which is empty after a refusal.
    ASSERT_TRUE(r.saved) << r.error;
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.saved->state, knownState());
    const Game& g = r.saved->game;
    EXPECT_EQ(g.points, (std::vector<GridPoint>{{7, 11}}));
    EXPECT_EQ(g.lines, (std::vector<PlayedLine>{{7, 11, 11, 11}}));
    EXPECT_EQ(g.redoPoints, (std::vector<GridPoint>{{18, 11}}));
    EXPECT_EQ(g.redoLines, (std::vector<PlayedLine>{{18, 11, 14, 11}}));
    EXPECT_EQ(g.grid.at(7, 11), 1);
    EXPECT_EQ(g.grid.at(18, 11), 0);
    EXPECT_EQ(g.grid.at(13, 8), 1); // row 8 of the cross: a wrong row stride misses it
    // The starting cross has 36 cells and the played point (7, 11) makes 37. The undone (18, 11)
    // must not be counted.
    EXPECT_EQ(std::count(g.grid.cells.begin(), g.grid.cells.end(), 1), 37);
    // The same game reached through the rules.
    EXPECT_EQ(g, knownGame());
}

TEST(SavedGame, EncoderWritesTheHandMadeBytes)
{
    // A round trip alone would pass if encoder and decoder shared the same layout mistake.
    // Comparing with bytes built separately catches that.
    EXPECT_EQ(encodeSavedGame(knownState(), knownGame()), knownFile());
}

TEST(SavedGame, FileSizeFollowsTheMoveLists)
{
    struct SizeCase {
        const char* what;
        std::size_t moves;
        int undos;
        std::size_t bytes;
    };
    // An empty game takes 2956 bytes plus four 4-byte counts, 2972. A move adds an 8-byte point
    // and a 16-byte line whether it is played or undone, so three moves give 2972 + 3 * 24 = 3044
    // in the last three rows.
    const SizeCase cases[] = {
        {"new game", 0, 0, 2972},
        {"three moves, one undone", 3, 1, 3044},
        {"three moves, all undone", 3, 3, 3044},
        {"three moves", 3, 0, 3044},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes the first c.moves entries of threeMoves, so a row may ask for three at most.
        const Game g = played(std::vector<PlayedLine>(threeMoves.begin(), threeMoves.begin() + std::ptrdiff_t(c.moves)),
                              c.undos);
        EXPECT_EQ(encodeSavedGame(GameState{}, g).size(), c.bytes);
    }
}

TEST(SavedGame, RoundTripKeepsTheGameAndItsRedo)
{
    const Game original = played(threeMoves, 1);
    const Bytes file = encodeSavedGame(knownState(), original);
    const LoadResult r = decodeSavedGame(file);
    ASSERT_TRUE(r.saved) << r.error;
    EXPECT_EQ(r.saved->state, knownState());
    EXPECT_EQ(r.saved->game, original);

    // A copy, because redoMove changes the game and r is const. Redoing after the load proves that
    // the redo lists are usable and not merely equal.
    Game loaded = r.saved->game;
    ASSERT_TRUE(redoMove(loaded));
    EXPECT_EQ(loaded, played(threeMoves, 0));
    EXPECT_EQ(loaded.points.back(), (GridPoint{11, 7}));
    EXPECT_EQ(loaded.grid.at(11, 7), 1);
}

// A long game in every direction, dragged either way, with moves undone at the end: whatever the
// rules produce, the loader must take back unchanged.
TEST(SavedGame, RoundTripOfALongRandomGame)
{
    // The output of std::mt19937 for a given seed is fixed by the standard, and reducing it with %
    // keeps it so. The standard distributions may differ between libraries and would give another
    // game on each.
    std::mt19937 random(20240607);
    Game g;
    newGame(g);
    // Four orientations, each in both directions. The offset is 4 because a line has five cells
    // including both ends.
    const int dirs[8][2] = {{4, 0}, {-4, 0}, {0, 4}, {0, -4}, {4, 4}, {-4, -4}, {4, -4}, {-4, 4}};
    for (int move = 0; move < 60; ++move) {
        bool moved = false;
        // A 27 by 27 board with 8 directions gives 5832 possible drags, so 20000 random tries
        // usually find a legal one if any is left. Running out ends the game early, which the
        // check on its length below allows for.
        for (int attempt = 0; attempt < 20000 && !moved; ++attempt) {
            const int x = int(random() % gridSize), y = int(random() % gridSize);
            const auto& d = dirs[random() % 8];
            // The end may fall off the board, as from (25, 3) to (29, 3). The loop relies on
            // playLine returning false for such drags.
            moved = playLine(g, {x, y}, {x + d[0], y + d[1]});
        }
        if (!moved)
            break;
    }
    // Guards against a test that passes on a nearly empty game, and leaves enough moves for the
    // five undos.
    ASSERT_GE(g.points.size(), 20u);
    // Each orientation is its own bit, so OR-ing them over the lines gives the full set only if
    // all four kinds were really played.
    unsigned orientations = 0;
    for (const PlayedLine& l : g.lines)
        orientations |= orientationOf(l.x2 - l.x1, l.y2 - l.y1);
    EXPECT_EQ(orientations, unsigned(Vertical | Horizontal | DownRight | UpRight));
    // Fills both redo lists, so the round trip covers them with more than one entry and their
    // order matters.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(undoMove(g));

    const LoadResult r = decodeSavedGame(encodeSavedGame(GameState{}, g));
    ASSERT_TRUE(r.saved) << r.error;
    EXPECT_EQ(r.saved->game, g);
}

// Each row damages knownFile() in one way only, either its bytes or one of its parts.
struct DamageCase {
    const char* what;
    // A null pointer means no damage of that kind. The table's lambdas capture nothing, which is
    // what lets them convert to plain function pointers.
    void (*damageFile)(Bytes&);
    void (*damageParts)(FileParts&);
    const char* error; // part of the reason given
};

// Parts are damaged before the file is written and bytes after it. A byte change that uses the
// count offsets is right only while the parts keep one element in each list, so a row should not
// combine the two.
Bytes damaged(const DamageCase& c)
{
    FileParts parts = knownParts();
    if (c.damageParts)
        c.damageParts(parts);
    Bytes file = fileFrom(parts);
    if (c.damageFile)
        c.damageFile(file);
    return file;
}

using P = FileParts&;
using F = Bytes&;

// Rows that change one part often change another to match it, so that only the named check can
// fail. Without this an earlier or later check could refuse the file for a different reason.
const DamageCase damageCases[] = {
    // Cut short
    {"cut inside the grid", [](F f) { f.resize(1000); }, nullptr, "too short"},
    {"cut just before the first count", [](F f) { f.resize(countOfPoints); }, nullptr, "ends before a list count"},
    {"cut just before the last count", [](F f) { f.resize(countOfRedoLines); }, nullptr, "ends before a list count"},
    // Counts
    {"count of points -1", [](F f) { set32(f, countOfPoints, -1); }, nullptr, "negative"},
    {"count of lines at the most negative value", [](F f) { set32(f, countOfLines, INT_MIN); }, nullptr, "negative"},
    {"count of points 0x7FFFFFFF", [](F f) { set32(f, countOfPoints, INT_MAX); }, nullptr, "larger than"},
    // 8 × 0x20000000 and 16 × 0x10000000 wrap to 0 in 32-bit arithmetic; were the product
    // checked, these would be read as "no elements" and fail later for another reason.
    {"count of points that wraps when multiplied", [](F f) { set32(f, countOfPoints, 0x20000000); }, nullptr,
     "larger than"},
    {"count of redo lines that wraps when multiplied", [](F f) { set32(f, countOfRedoLines, 0x10000000); }, nullptr,
     "larger than"},
    {"count of redo lines one more than the file holds", [](F f) { set32(f, countOfRedoLines, 2); }, nullptr,
     "larger than"},
    // Lists that disagree
    {"a point without its line", nullptr, [](P p) { p.points.push_back({8, 12}); }, "points and lines differ"},
    {"a redo line without its point", nullptr, [](P p) { p.redoLines.push_back({8, 12, 8, 16}); },
     "redo points and redo lines differ"},
    // Grid
    {"a cell holding 2", nullptr, [](P p) { p.cells[0] = 2; }, "grid cell"},
    {"the last cell holding -1", nullptr, [](P p) { p.cells.back() = -1; }, "grid cell"},
    // Coordinates
    {"a point one past the right edge", nullptr, [](P p) { p.points[0].x = 27; }, "a point is outside"},
    {"a point above the top", nullptr, [](P p) { p.points[0].y = -1; }, "a point is outside"},
    {"a redo point at the most negative x", nullptr, [](P p) { p.redoPoints[0].x = INT_MIN; },
     "a redo point is outside"},
    {"a line ending one past the right edge", nullptr,
     [](P p) {
         // The line has a valid shape, with 27 - 23 = 4, and its point moves to the end still on
         // the board. Only the end at x = 27 is wrong.
         p.lines[0] = {23, 11, 27, 11};
         p.points[0] = {23, 11};
     },
     "a line end is outside"},
    {"a line starting above the top", nullptr,
     [](P p) {
         // The point is put at (7, 3), the end that lies inside the grid, so the refusal has to
         // come from the start at y = -1.
         p.lines[0] = {7, -1, 7, 3};
         p.points[0] = {7, 3};
     },
     "a line end is outside"},
    // Its ends subtracted in 32 bits would overflow.
    {"a line from the most negative x to the largest", nullptr, [](P p) { p.lines[0] = {INT_MIN, 11, INT_MAX, 11}; },
     "a line end is outside"},
    {"a redo line ending below the bottom", nullptr,
     [](P p) {
         // The undone counterpart of the cases above: row 27 is one past the last row, 26, while
         // the redo point at (14, 23) is good.
         p.redoLines[0] = {14, 23, 14, 27};
         p.redoPoints[0] = {14, 23};
     },
     "a redo line end is outside"},
    // Shapes
    {"a line of four cells", nullptr, [](P p) { p.lines[0] = {7, 11, 10, 11}; }, "a line is not five cells"},
    {"a line of six cells", nullptr, [](P p) { p.lines[0] = {7, 11, 12, 11}; }, "a line is not five cells"},
    {"a line bent off its row", nullptr, [](P p) { p.lines[0] = {7, 11, 11, 12}; }, "a line is not five cells"},
    {"a line of one cell", nullptr, [](P p) { p.lines[0] = {7, 11, 7, 11}; }, "a line is not five cells"},
    {"a redo line four across and two down", nullptr, [](P p) { p.redoLines[0] = {18, 11, 14, 13}; },
     "a redo line is not five cells"},
    // The point a line added
    {"a point off its line's row", nullptr, [](P p) { p.points[0] = {8, 12}; }, "a point is not on its line"},
    {"a point on the row one past the line's end", nullptr, [](P p) { p.points[0] = {12, 11}; },
     "a point is not on its line"},
    {"a point inside a diagonal's box but off the diagonal", nullptr,
     [](P p) {
         // From (7, 7) the point is 1 across and 2 down. A check on x and y ranges alone would
         // accept it, since both lie between 7 and 11.
         p.lines[0] = {7, 7, 11, 11};
         p.points[0] = {8, 9};
     },
     "a point is not on its line"},
    {"a redo point one past the end of a line dragged leftwards", nullptr, [](P p) { p.redoPoints[0] = {13, 11}; },
     "a redo point is not on its redo line"},
    {"two moves whose points are in the other order", nullptr,
     [](P p) {
         // The lists have equal lengths and hold the same two moves, so only pairing by index
         // shows the fault: the first point has x = 7 while the first line covers x from 14 to 18.
         p.points = {{7, 11}, {18, 11}};
         p.lines = {{18, 11, 14, 11}, {7, 11, 11, 11}};
         p.redoPoints.clear();
         p.redoLines.clear();
     },
     "a point is not on its line"},
};

TEST(SavedGame, DamagedFilesAreRefusedForTheirReason)
{
    for (const DamageCase& c : damageCases) {
        SCOPED_TRACE(c.what);
        // A new file is built for each row, so damage does not carry over to the next.
        const LoadResult r = decodeSavedGame(damaged(c));
        EXPECT_FALSE(r.saved);
        // Reasons are matched as substrings. The leading "a" in the table's texts matters: "a line
        // end is outside" does not occur in "a redo line end is outside", so the played and undone
        // lists are told apart.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << "error: " << r.error;
    }
}

// Unusual but well-formed files, each taken as written: same shape as the damage table.
const DamageCase oddCases[] = {
    {"bytes after the last list", [](F f) { f.insert(f.end(), {0xFF, 0xFF, 0xFF, 0xFF, 7}); }, nullptr, ""},
    {"all four lists empty", nullptr,
     [](P p) {
         p.points = p.redoPoints = {};
         p.lines = p.redoLines = {};
     },
     ""},
    {"an empty grid", nullptr, [](P p) { p.cells = {}; }, ""},
    {"a point at the end of its drag", nullptr, [](P p) { p.lines[0] = {11, 11, 7, 11}; }, ""},
    {"a point in the middle of an up-right diagonal dragged backwards", nullptr,
     [](P p) {
         // The drag runs from (10, 6) to (6, 10), and (8, 8) is two steps along it, at -2 across
         // and +2 down. The point added by a move may be any of its five cells.
         p.lines[0] = {10, 6, 6, 10};
         p.points[0] = {8, 8};
     },
     ""},
    {"a line along the last column, dragged upwards, at the corner", nullptr,
     [](P p) {
         // The largest valid coordinates, 26 and 26, as both the start of the line and its point.
         // A bound one too strict would refuse this.
         p.lines[0] = {26, 26, 26, 22};
         p.points[0] = {26, 26};
     },
     ""},
    {"a line along the first row", nullptr,
     [](P p) {
         // Row 0 and column 0 are valid, and here the point is the middle cell of a redo line.
         p.redoLines[0] = {0, 0, 4, 0};
         p.redoPoints[0] = {2, 0};
     },
     ""},
};

TEST(SavedGame, UnusualButWellFormedFilesLoadAsWritten)
{
    // Loading does not compare the lists with the grid: the row with an empty grid keeps its
    // played point although that cell is 0.
    for (const DamageCase& c : oddCases) {
        SCOPED_TRACE(c.what);
        const Bytes file = damaged(c);
        const LoadResult r = decodeSavedGame(file);
        ASSERT_TRUE(r.saved) << r.error;
        // Written back, the file is the same up to its last list.
        const Bytes again = encodeSavedGame(r.saved->state, r.saved->game);
        // Must come before the comparison, which reads again.size() bytes from file and would run
        // past its end if file were shorter. With the five trailing bytes, file has 3025 and again
        // 3020.
        ASSERT_LE(again.size(), file.size());
        EXPECT_TRUE(std::equal(again.begin(), again.end(), file.begin()));
    }
}

TEST(SavedGame, EveryTruncationIsRefused)
{
    const Bytes file = knownFile();
    // Stops at one byte short of the full 3020. Each shorter length is refused because the last
    // redo line needs the bytes right up to the end.
    for (std::size_t n = 0; n < file.size(); ++n) {
        const LoadResult r = decodeSavedGame(std::span(file.data(), n));
        EXPECT_FALSE(r.saved) << "cut to " << n;
        EXPECT_FALSE(r.error.empty()) << "cut to " << n;
    }
}

TEST(SavedGame, DamagedBytesGiveARefusalOrAUsableGame)
{
    const Bytes good = knownFile();
    auto check = [](const Bytes& bad, std::size_t at) {
        const LoadResult r = decodeSavedGame(bad);
        // Exactly one of the two must be present: a game with an empty error, or no game with a
        // reason.
        EXPECT_EQ(bool(r.saved), r.error.empty()) << "byte " << at;
        // Both outcomes are acceptable. A change in the tick still loads, while 255 in the low
        // byte of a cell does not.
        if (r.saved)
            expectUsable(*r.saved);
    };
    // Every value of every byte of the four counts.
    for (std::size_t count : {countOfPoints, countOfRedoPoints, countOfLines, countOfRedoLines})
        for (std::size_t at = count; at < count + 4; ++at)
            for (int v = 0; v < 256; ++v) {
                // Starts again from the good file, so one byte differs at a time. One of the 256
                // values is the original, and that file loads.
                Bytes bad = good;
                bad[at] = std::uint8_t(v);
                check(bad, at);
            }
    // One flip of every byte of the file.
    for (std::size_t at = 0; at < good.size(); ++at) {
        Bytes bad = good;
        // Inverts all eight bits, so the byte is certain to change whatever it held.
        bad[at] ^= 0xFF;
        check(bad, at);
    }
}

struct StateCase {
    const char* what;
    // dragStartX, dragStartY, dragPointerX, dragPointerY, showHints, showNumbers, crossStyle,
    // pulseRadius, pulseStep, pulseTick
    std::array<std::int32_t, 10> saved, loaded;
};

// Expected values follow three kinds of rule: flags other than 0 become 1, the radius is clamped
// to 2..11, and the step keeps only its sign, with 0 taken as +1. A drag start is kept or dropped
// as a pair, so (27, 5) gives (-1, -1).
const StateCase stateCases[] = {
    {"safe values kept", {3, 20, -1, -1, 1, 0, 1, 9, -1, 77}, {3, 20, -1, -1, 1, 0, 1, 9, -1, 77}},
    {"flags other than 0 become 1", {3, 20, -1, -1, 5, -1, INT_MIN, 9, 1, 0}, {3, 20, -1, -1, 1, 1, 1, 9, 1, 0}},
    {"each flag read from its own place", {3, 20, -1, -1, 0, 0, 2, 9, 1, 0}, {3, 20, -1, -1, 0, 0, 1, 9, 1, 0}},
    {"a drag pointer left from a drag is dropped", {3, 20, 300, 400, 0, 0, 0, 9, 1, 0},
     {3, 20, -1, -1, 0, 0, 0, 9, 1, 0}},
    {"a drag start on the far edge is kept", {26, 0, -1, -1, 0, 0, 0, 9, 1, 0}, {26, 0, -1, -1, 0, 0, 0, 9, 1, 0}},
    {"a drag start one past the right edge is dropped whole", {27, 5, -1, -1, 0, 0, 0, 9, 1, 0},
     {-1, -1, -1, -1, 0, 0, 0, 9, 1, 0}},
    {"a drag start above the top is dropped whole", {5, -1, -1, -1, 0, 0, 0, 9, 1, 0},
     {-1, -1, -1, -1, 0, 0, 0, 9, 1, 0}},
    {"radius 1 raised to 2", {3, 20, -1, -1, 0, 0, 0, 1, 1, 0}, {3, 20, -1, -1, 0, 0, 0, 2, 1, 0}},
    {"most negative radius raised to 2", {3, 20, -1, -1, 0, 0, 0, INT_MIN, 1, 0}, {3, 20, -1, -1, 0, 0, 0, 2, 1, 0}},
    {"radius 12 lowered to 11", {3, 20, -1, -1, 0, 0, 0, 12, 1, 0}, {3, 20, -1, -1, 0, 0, 0, 11, 1, 0}},
    {"largest radius lowered to 11", {3, 20, -1, -1, 0, 0, 0, INT_MAX, 1, 0}, {3, 20, -1, -1, 0, 0, 0, 11, 1, 0}},
    {"radius 2 and step -1 kept", {3, 20, -1, -1, 0, 0, 0, 2, -1, 0}, {3, 20, -1, -1, 0, 0, 0, 2, -1, 0}},
    {"radius 11 kept", {3, 20, -1, -1, 0, 0, 0, 11, 1, 0}, {3, 20, -1, -1, 0, 0, 0, 11, 1, 0}},
    {"step 0 becomes +1", {3, 20, -1, -1, 0, 0, 0, 9, 0, 0}, {3, 20, -1, -1, 0, 0, 0, 9, 1, 0}},
    {"step 7 becomes +1", {3, 20, -1, -1, 0, 0, 0, 9, 7, 0}, {3, 20, -1, -1, 0, 0, 0, 9, 1, 0}},
    {"most negative step becomes -1", {3, 20, -1, -1, 0, 0, 0, 9, INT_MIN, 0}, {3, 20, -1, -1, 0, 0, 0, 9, -1, 0}},
    {"tick kept whatever it holds", {3, 20, -1, -1, 0, 0, 0, 9, 1, INT_MIN}, {3, 20, -1, -1, 0, 0, 0, 9, 1, INT_MIN}},
};

TEST(SavedGame, StateIsMadeSafeOnLoad)
{
    for (const StateCase& c : stateCases) {
        SCOPED_TRACE(c.what);
        FileParts parts = knownParts();
        // Only the state is replaced, so an unsafe state must be repaired and the load must still
        // succeed.
        parts.state = c.saved;
        const LoadResult r = decodeSavedGame(fileFrom(parts));
        ASSERT_TRUE(r.saved) << r.error;
        // Gathers the fields in file order, so that one comparison covers them all and a failure
        // prints both lists.
        const std::array<std::int32_t, 10> loaded{r.saved->state.dragStartX,  r.saved->state.dragStartY,
                                                  r.saved->state.dragPointerX, r.saved->state.dragPointerY,
                                                  r.saved->state.showHints,    r.saved->state.showNumbers,
                                                  r.saved->state.crossStyle,   r.saved->state.pulseRadius,
                                                  r.saved->state.pulseStep,    r.saved->state.pulseTick};
        EXPECT_EQ(loaded, c.loaded);
        // Repairing the state must leave the board and the move lists untouched.
        EXPECT_EQ(r.saved->game, knownGame());
    }
}

namespace fs = std::filesystem;

class SavedGameFile : public ::testing::Test {
protected:
    // A default-constructed directory_iterator is the end iterator, so the two are equal only when
    // the folder has no entries.
    bool empty() const { return fs::directory_iterator(dir) == fs::directory_iterator(); }
    // Its own folder: the same test runs at once in the 64-bit and the 32-bit trees.
    platform::testing::TempFolder temp{"saved_game_test"};
    // Members are initialised in the order they are declared, so temp has to stay above this line
    // for its path to exist here.
    const fs::path& dir = temp.path();
};

TEST_F(SavedGameFile, WrittenGameReadsBack)
{
    const std::string path = (dir / "partie.hde").string();
    const Game g = played(threeMoves, 1);
    ASSERT_TRUE(writeSavedGame(path, knownState(), g));
    // Two moves played and one undone still take three times 24 bytes on top of the 2972 of a new
    // game.
    EXPECT_EQ(fs::file_size(path), 3044u);
    const LoadResult r = readSavedGame(path);
    ASSERT_TRUE(r.saved) << r.error;
    EXPECT_EQ(*r.saved, (SavedGame{knownState(), g}));
}

TEST_F(SavedGameFile, MissingFolderOrFileFails)
{
    EXPECT_FALSE(writeSavedGame((dir / "missing" / "partie.hde").string(), knownState(), knownGame()));
    // The failed write must not create the missing folder or leave a file beside it.
    EXPECT_TRUE(empty());
    const LoadResult r = readSavedGame((dir / "partie.hde").string());
    EXPECT_FALSE(r.saved);
    EXPECT_NE(r.error.find("cannot read"), std::string::npos) << r.error;
}

TEST_F(SavedGameFile, DamagedFileGivesItsReason)
{
    const std::string path = (dir / "partie.hde").string();
    Bytes file = knownFile();
    set32(file, countOfPoints, -1);
    {
        // The inner block destroys the stream, which flushes and closes the file before
        // readSavedGame opens it. Without it the read could find the bytes still in the buffer.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
    const LoadResult r = readSavedGame(path);
    EXPECT_FALSE(r.saved);
    // The decoder's own reason must come through the file reader, not a general message such as
    // "cannot read".
    EXPECT_NE(r.error.find("negative"), std::string::npos) << r.error;
}

} // namespace
} // namespace morpion

// The play session: frame drawing from the sheet, the timers, the key gate and the titles.
#include "solver.h"

#include "sokoban/play.h"

#include <gtest/gtest.h>

namespace sokoban {
namespace {

using platform::Image;
using platform::rgb;
namespace keycode = platform::keycode;

// A sheet whose tiles are flat colours, so every drawn cell tells which clip it came from. The
// strip is black (transparent) on its left half and a colour varying with x on its right half.
Image testSheet(int width = 352)
{
    Image sheet(width, 32);
    const platform::Pixel tiles[] = {rgb(90, 90, 90),  rgb(20, 40, 60),  rgb(200, 200, 0), rgb(150, 80, 0),
                                     rgb(0, 160, 0),   rgb(250, 0, 250), rgb(0, 250, 250)};
    for (int t = 0; t < 7; ++t)
        sheet.fillRect({t * 32, 0, 32, 32}, tiles[t]);
    for (int x = 224; x < width; ++x)
        for (int y = 0; y < 32; ++y)
            sheet.setPixel(x, y, x - 224 < 16 ? rgb(0, 0, 0) : rgb(x - 200, 100, 200));
    return sheet;
}

platform::Pixel cellPixel(const Image& frame, int column, int row, int dx = 0, int dy = 0)
{
    return frame.pixel(column * 32 + dx, row * 32 + dy);
}

class Play : public ::testing::Test {
protected:
    // Level 1's player starts at (3, 1): wall above and to the right, floor left and below.
    void SetUp() override { session.startLevel(); }

    FrameEnd frameAt(std::uint32_t t)
    {
        now = t;
        return session.runFrame(now, keys);
    }
    // Holds an arrow over one frame past the arrow gate, then lets go.
    FrameEnd arrow(int code)
    {
        keys.press(code);
        const FrameEnd end = frameAt(now + 201);
        keys.release(code);
        return end;
    }
    FrameEnd tap(int code)
    {
        keys.press(code);
        keys.release(code);
        frameAt(now + 201); // seen down
        return frameAt(now + 201); // seen released
    }

    Image sheet = testSheet();
    PlaySession session{[this] { return sheet; }};
    platform::KeyStateTable keys;
    std::uint32_t now = 100000;
};

TEST_F(Play, TitleStaysOnTheLevelUntilTheFirstMoveAndTheClockWaits)
{
    EXPECT_EQ(session.title(), "Sokoban niveau 1");
    for (int i = 1; i <= 5; ++i)
        frameAt(now + 1001);
    EXPECT_EQ(session.title(), "Sokoban niveau 1");
    EXPECT_EQ(session.display().seconds, 0);

    arrow(keycode::Right); // wall: refused
    EXPECT_EQ(session.title(), "Sokoban niveau 1");
    arrow(keycode::Left);
    EXPECT_EQ(session.title(), "Niveau 1|M=1|P=0|t=0 s");
    // Its previous advance was long ago, so the clock advances on the very next frame.
    frameAt(now + 1);
    EXPECT_EQ(session.title(), "Niveau 1|M=1|P=0|t=1 s");
    frameAt(now + 1000);
    EXPECT_EQ(session.display().seconds, 1);
    frameAt(now + 1);
    EXPECT_EQ(session.title(), "Niveau 1|M=1|P=0|t=2 s");
}

TEST_F(Play, HeldArrowRepeatsOnlyPastTheGate)
{
    keys.press(keycode::Down);
    frameAt(now + 201);
    EXPECT_EQ(session.game().moves, 1);
    frameAt(now + 100);
    frameAt(now + 100); // 200 ms exactly: still closed
    EXPECT_EQ(session.game().moves, 1);
    frameAt(now + 1);
    EXPECT_EQ(session.game().moves, 2);
}

TEST_F(Play, ArrowIntoAWallStillResetsTheGate)
{
    keys.press(keycode::Up);
    frameAt(now + 201);
    EXPECT_EQ(session.display().lastArrowTick, now);
    frameAt(now + 201);
    EXPECT_EQ(session.display().lastArrowTick, now);
    EXPECT_EQ(session.game().moves, 0);
    EXPECT_EQ(session.title(), "Sokoban niveau 1");
}

TEST_F(Play, UndoingToTheStartGivesTheLevelTitleBack)
{
    arrow(keycode::Left);
    tap(keycode::Space);
    EXPECT_EQ(session.game().moves, 0);
    EXPECT_EQ(session.title(), "Niveau 1|M=0|P=0|t=1 s");
    frameAt(now + 1);
    EXPECT_EQ(session.title(), "Sokoban niveau 1");
    EXPECT_EQ(session.display().seconds, 0);
}

TEST_F(Play, ReturnRestartsTheLevel)
{
    Game start = session.game();
    arrow(keycode::Down);
    arrow(keycode::Down);
    frameAt(now + 1001);
    keys.press(keycode::Return);
    keys.release(keycode::Return);
    frameAt(now + 201);
    EXPECT_EQ(frameAt(now + 201), FrameEnd::LevelStarted);
    EXPECT_EQ(session.game(), start);
    EXPECT_EQ(session.title(), "Sokoban niveau 1");
    EXPECT_EQ(session.display().seconds, 0);
}

TEST_F(Play, FrameDrawsEveryLayerFromTheSheet)
{
    frameAt(now + 1);
    const Image& f = session.frame();
    EXPECT_EQ(f.width(), 320);
    EXPECT_EQ(f.height(), 256);
    EXPECT_EQ(cellPixel(f, 0, 0), sheet.pixel(0, 0));      // wall
    EXPECT_EQ(cellPixel(f, 1, 1), sheet.pixel(32, 0));     // floor
    EXPECT_EQ(cellPixel(f, 7, 5), sheet.pixel(64, 0));     // goal
    EXPECT_EQ(cellPixel(f, 2, 3), sheet.pixel(96, 0));     // box
    // The ticks start at 0, so the first frame already turns the player to its second picture.
    EXPECT_EQ(session.display().playerFrame, 7);
    EXPECT_EQ(cellPixel(f, 3, 1), sheet.pixel(192, 0));
    EXPECT_EQ(cellPixel(f, 9, 0), rgb(0, 0, 0));           // outside stays black
    // Decoration: floor where the strip is black, a half-and-half mix elsewhere.
    const int stripX = session.display().stripX;
    EXPECT_EQ(stripX, 225);
    EXPECT_EQ(cellPixel(f, 7, 4, 0, 0), sheet.pixel(32, 0));
    const platform::Pixel strip = sheet.pixel(stripX + 20, 5), floor = sheet.pixel(32, 0);
    auto mix = [](int s, int d) { return (s * 128 + d * 127 + 127) / 255; };
    EXPECT_EQ(cellPixel(f, 7, 4, 20, 5),
              rgb(mix(platform::redOf(strip), platform::redOf(floor)), mix(platform::greenOf(strip), platform::greenOf(floor)),
                  mix(platform::blueOf(strip), platform::blueOf(floor))));
    // Every decoration cell of a frame shows the same clip.
    for (auto [c, r] : {std::pair{8, 4}, {8, 5}, {0, 6}, {1, 7}})
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(cellPixel(f, c, r, x, y), cellPixel(f, 7, 4, x, y));
}

TEST_F(Play, AnimationsStepWithTheirTimers)
{
    frameAt(now + 61);
    frameAt(now + 30); // too soon for the strip
    EXPECT_EQ(session.display().stripX, 225);
    for (int i = 0; i < 95; ++i)
        frameAt(now + 61);
    EXPECT_EQ(session.display().stripX, 320);
    frameAt(now + 61);
    EXPECT_EQ(session.display().stripX, 224);

    frameAt(now + 501);
    const int frame = session.display().playerFrame;
    frameAt(now + 501);
    EXPECT_NE(session.display().playerFrame, frame);
    frameAt(now + 501);
    EXPECT_EQ(session.display().playerFrame, frame);
}

TEST_F(Play, AtRestOnlyTheAnimationsDrawAgain)
{
    // The strip steps past 60 ms, the player past 500 ms; every other 10 ms turn draws nothing.
    frameAt(now + 1);
    int drawnTurns = 0, animationSteps = 0;
    for (int i = 0; i < 300; ++i) {
        const DisplayState before = session.display();
        const std::uint64_t drawn = session.framesDrawn();
        frameAt(now + 10);
        const bool stepped = session.display().stripX != before.stripX || session.display().playerFrame != before.playerFrame;
        ASSERT_EQ(session.framesDrawn() != drawn, stepped) << "turn " << i;
        drawnTurns += session.framesDrawn() != drawn;
        animationSteps += stepped;
    }
    EXPECT_EQ(drawnTurns, animationSteps);
    EXPECT_LT(drawnTurns, 300 / 6);
}

// The frame against the board it was drawn from, cell by cell: each tile of the test sheet is one
// colour, so the centre of a cell tells which tile is there. Decoration cells are left out.
void expectFrameShows(const Image& frame, const Image& sheet, const Game& drawnFrom, int playerFrame)
{
    const Board& board = drawnFrom.board;
    for (int row = 0; row < board.rows(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            const CellCode code = board.at(column, row);
            if (code == Animated)
                continue;
            const bool player = column == drawnFrom.playerColumn && row == drawnFrom.playerRow;
            const platform::Pixel want = player ? sheet.pixel((playerFrame - 1) * 32, 0)
                                         : code == Outside ? rgb(0, 0, 0)
                                                           : sheet.pixel((code - 1) * 32, 0);
            ASSERT_EQ(cellPixel(frame, column, row, 16, 16), want) << column << "," << row;
        }
    }
}

TEST_F(Play, EveryStepPushAndUndoIsDrawn)
{
    // Right then Left in one frame, beside the box at (4, 4): a push and a step back that leave
    // the player where he was, with the box moved on.
    for (int i = 0; i < 3; ++i)
        arrow(keycode::Down);
    keys.press(keycode::Right);
    keys.press(keycode::Left);
    frameAt(now + 201);
    keys.release(keycode::Right);
    keys.release(keycode::Left);
    ASSERT_EQ(session.game().board.at(5, 4), Box);
    ASSERT_EQ(session.game().playerColumn, 3);
    frameAt(now + 1);
    expectFrameShows(session.frame(), sheet, session.game(), session.display().playerFrame);

    // Then a seeded walk of arrows, pairs of arrows and undos at uneven times: a frame that was
    // skipped would show a board gone by.
    std::uint32_t seed = 7;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const int codes[] = {keycode::Right, keycode::Left, keycode::Down, keycode::Up, keycode::Space};
    int pushed = 0, undone = 0;
    for (int i = 0; i < 400 && !isSolved(session.game()); ++i) {
        const int first = codes[next() % 5], second = codes[next() % 5];
        keys.press(first);
        if (next() % 3 == 0)
            keys.press(second);
        if (next() % 2)
            keys.release(first);
        const Game before = session.game();
        frameAt(now + 1 + next() % 300);
        keys.release(first);
        keys.release(second);
        SCOPED_TRACE(i);
        expectFrameShows(session.frame(), sheet, before, session.display().playerFrame);
        pushed += session.game().pushes > before.pushes;
        undone += session.game().moves < before.moves;
    }
    // The walk must have moved boxes both ways to mean anything.
    EXPECT_GT(pushed, 3);
    EXPECT_GT(undone, 3);
}

// The frame as one drawing from scratch makes it: the static layer, then boxes and decorations,
// then the player.
Image wholeFrame(const Image& sheet, const Game& game, const DisplayState& display)
{
    const Board& board = game.board;
    Image frame(board.columns() * 32, board.rows() * 32);
    const auto clip = [](int x) { return platform::Rect{x, 0, 32, 32}; };
    for (int row = 0; row < board.rows(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            const CellCode code = board.at(column, row);
            if (code > 0)
                blit(frame, column * 32, row * 32, sheet,
                     clip(code <= Goal ? (code - 1) * 32 : code == BoxOnGoal ? 64 : 32));
        }
    }
    for (int row = 0; row < board.rows(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            const CellCode code = board.at(column, row);
            if (code == Box || code == BoxOnGoal)
                blit(frame, column * 32, row * 32, sheet, clip((code - 1) * 32));
            else if (code == Animated)
                blitBlended(frame, column * 32, row * 32, sheet, clip(display.stripX), 128, rgb(0, 0, 0));
        }
    }
    blit(frame, game.playerColumn * 32, game.playerRow * 32, sheet, clip((display.playerFrame - 1) * 32));
    return frame;
}

bool inside(const std::vector<platform::Rect>& parts, int x, int y)
{
    for (const platform::Rect& r : parts)
        if (x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height)
            return true;
    return false;
}

TEST_F(Play, ACellDrawnAgainAloneComesOutAsTheWholeFrameWouldDrawIt)
{
    ASSERT_EQ(session.changedRects().size(), 1u); // a level start draws everything
    EXPECT_EQ(session.changedRects()[0].width, 320);
    EXPECT_EQ(session.changedRects()[0].height, 256);

    // A seeded walk with undos and restarts at uneven times, so that the strip, the player's
    // picture, steps and pushes change alone and together.
    std::uint32_t seed = 11;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const int codes[] = {keycode::Right, keycode::Left, keycode::Down, keycode::Up, keycode::Space, keycode::Return};
    int partial = 0;
    for (int i = 0; i < 600 && !isSolved(session.game()); ++i) {
        const int code = codes[next() % (i % 50 == 49 ? 6 : 5)];
        keys.press(code);
        const Image before = session.frame();
        const Game game = session.game();
        const std::uint64_t drawn = session.framesDrawn();
        // The frame is drawn before the keys act, unless Return starts the level again.
        const bool restarted = frameAt(now + 1 + next() % 240) == FrameEnd::LevelStarted;
        keys.release(code);
        SCOPED_TRACE(i);
        ASSERT_TRUE(session.frame() == wholeFrame(sheet, restarted ? session.game() : game, session.display()));
        if (session.framesDrawn() != drawn + 1 || before.width() != session.frame().width())
            continue;
        // Outside the parts it names, the frame is the one before.
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                if (!inside(session.changedRects(), x, y)) {
                    ASSERT_EQ(session.frame().pixel(x, y), before.pixel(x, y)) << x << "," << y;
                }
            }
        }
        partial += session.changedRects().size() > 1 || session.changedRects()[0].width < 320;
    }
    EXPECT_GT(partial, 50) << "the walk should mostly draw cells, not whole frames";
}

TEST_F(Play, SolvingALevelEndsInVictoryThenTheNextLevel)
{
    const auto solution = testing::solveLevel(1);
    ASSERT_TRUE(solution);
    FrameEnd end = FrameEnd::Continue;
    for (char move : *solution) {
        const auto [dx, dy] = testing::directionOf(move);
        arrow(dx == 1 ? keycode::Right : dx == -1 ? keycode::Left : dy == 1 ? keycode::Down : keycode::Up);
    }
    end = frameAt(now + 1);
    EXPECT_EQ(end, FrameEnd::Victory);
    EXPECT_EQ(session.startNextLevel(), (WindowSize{288, 256}));
    EXPECT_EQ(session.title(), "Sokoban niveau 2");
    EXPECT_EQ(session.game().moves, 0);
}

struct SheetCase {
    const char* what;
    Image sheet;
};

TEST(PlaySheet, MissingOrSmallSheetDrawsWhatItCanAndStaysPlayable)
{
    const SheetCase cases[] = {{"no sheet", Image()}, {"narrow sheet", testSheet(100)}, {"short sheet", Image(352, 5, rgb(9, 9, 9))}};
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlaySession session([&] { return c.sheet; });
        platform::KeyStateTable keys;
        session.startLevel();
        keys.press(keycode::Left);
        for (std::uint32_t t = 1000; t < 3000; t += 70)
            session.runFrame(t, keys);
        EXPECT_GT(session.game().moves, 0);
        EXPECT_EQ(session.frame().width(), 320);
        if (c.sheet.empty()) {
            for (platform::Pixel p : session.frame().pixels())
                ASSERT_EQ(p, rgb(0, 0, 0));
        }
    }
}

} // namespace
} // namespace sokoban

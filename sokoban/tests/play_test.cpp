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

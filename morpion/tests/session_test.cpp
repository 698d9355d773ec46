// The session: the mouse protocol, the commands and the score field, and the pixels of a frame.
#include "morpion/session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morpion {
namespace {

using platform::Pixel;

// Pixel of the centre of a cell, as the pointer would be there.
int at(int cell) { return centreOf(cell); }

struct RecordedText {
    int left, top;
    std::string text;
    Pixel colour;
};

class RecordingText : public platform::TextPainter {
public:
    void drawText(platform::Image&, int left, int top, std::string_view utf8, Pixel colour) override
    {
        calls.push_back({left, top, std::string(utf8), colour});
    }
    std::vector<RecordedText> calls;
};

void drag(MorpionSession& s, GridPoint from, GridPoint to)
{
    s.press(at(from.x), at(from.y));
    s.move(at(to.x), at(to.y));
    s.release(at(to.x), at(to.y));
}

TEST(MorpionSession, ADragPlaysAMoveAndShowsTheScore)
{
    MorpionSession s(0);
    EXPECT_EQ(s.scoreText(), "000");
    drag(s, {8, 11}, {11, 11}); // three steps: refused, the field keeps its first text
    EXPECT_EQ(s.scoreText(), "000");
    drag(s, {7, 11}, {11, 11});
    EXPECT_EQ(s.game().points, (std::vector<GridPoint>{{7, 11}}));
    EXPECT_EQ(s.scoreText(), "1");
    EXPECT_EQ(s.state().dragStartX, -1);
    EXPECT_EQ(s.state().dragPointerX, -1);
    s.newGameCommand(5);
    EXPECT_EQ(s.scoreText(), "0");
    EXPECT_TRUE(s.game().points.empty());
}

TEST(MorpionSession, RubberBandFreezesInTheStripAndTheMoveMayEndOnRowTwentySix)
{
    MorpionSession s(0);
    s.press(at(3), at(22));
    EXPECT_TRUE(s.dragging());
    EXPECT_EQ(s.state().dragPointerX, -1);
    s.move(70, 500);
    EXPECT_EQ(s.state().dragPointerX, 70);
    s.move(71, 525); // into the strip
    EXPECT_FALSE(s.dragging());
    s.move(75, 510); // back over the board: still frozen
    EXPECT_EQ(s.state().dragPointerX, 70);
    EXPECT_EQ(s.state().dragPointerY, 500);
    Game withRow = s.game();
    // Make (3, 26) the one empty cell of the column from (3, 22).
    for (int y = 22; y < 26; ++y)
        withRow.grid.set(3, y, 1);
    s.install(s.state(), withRow);
    s.press(at(3), at(22));
    s.release(at(3), 530);
    EXPECT_EQ(s.game().points.back(), (GridPoint{3, 26}));
}

TEST(MorpionSession, OutsideTheWindowAndStrayReleases)
{
    MorpionSession s(0);
    s.release(at(7), at(11)); // no drag start: nothing
    EXPECT_EQ(s.scoreText(), "000");
    s.press(at(7), at(11));
    s.move(noPointer, noPointer); // outside: hides the rubber band
    EXPECT_EQ(s.state().dragPointerX, -1);
    s.release(noPointer, noPointer); // cell (0, 0): not a line from (7, 11)
    EXPECT_TRUE(s.game().points.empty());
    // The display boxes end a drag whose release never came; "coups" does not.
    s.press(at(7), at(11));
    s.setShowHints(true);
    EXPECT_TRUE(s.dragging());
    s.setShowNumbers(true);
    EXPECT_FALSE(s.dragging());
    s.press(at(7), at(11));
    s.setCrossStyle(true);
    EXPECT_FALSE(s.dragging());
}

TEST(MorpionSession, UndoRedoCommandsRewriteTheScore)
{
    MorpionSession s(0);
    s.undoCommand();
    EXPECT_EQ(s.scoreText(), "0");
    drag(s, {7, 11}, {11, 11});
    drag(s, {10, 8}, {14, 8});
    s.undoCommand();
    EXPECT_EQ(s.scoreText(), "1");
    s.redoCommand();
    EXPECT_EQ(s.scoreText(), "2");
    EXPECT_EQ(s.game().points.back(), (GridPoint{10, 8}));
}

TEST(MorpionFrame, PointsLinesHintsAndNumbersAreWhereTheyBelong)
{
    MorpionSession s(0);
    drag(s, {7, 11}, {11, 11});
    RecordingText text;
    s.drawFrame(10, &text);
    const platform::Image& f = s.screen();
    EXPECT_EQ(f.width(), 520);
    EXPECT_EQ(f.pixel(10, 10), colours::background);  // empty cell (0, 0)
    EXPECT_EQ(f.pixel(12, 10), colours::gridMark);    // its mark, radius 2
    EXPECT_EQ(f.pixel(234, 170), colours::point);     // ring of radius 4 around (11, 8)
    EXPECT_EQ(f.pixel(232, 170), colours::gridMark);  // the mark inside it
    EXPECT_EQ(f.pixel(190, 230), colours::line);      // the line's middle, cell (9, 11)
    EXPECT_EQ(f.pixel(150, 230), colours::line);      // its first end
    EXPECT_TRUE(text.calls.empty());                  // numbers are off

    s.setShowNumbers(true);
    s.setShowHints(true);
    s.drawFrame(20, &text);
    ASSERT_EQ(text.calls.size(), 1u);
    EXPECT_EQ(text.calls[0].left, 156);
    EXPECT_EQ(text.calls[0].top, 218);
    EXPECT_EQ(text.calls[0].text, "1");
    EXPECT_EQ(text.calls[0].colour, colours::marker);
    EXPECT_EQ(s.screen().pixel(centreOf(7) + 4, centreOf(14)), colours::hint); // (7, 14) stays a hint
    EXPECT_NE(s.screen().pixel(centreOf(7) + 4, centreOf(11)), colours::hint); // (7, 11) is played

    s.setCrossStyle(true);
    s.drawFrame(30, nullptr);
    EXPECT_EQ(s.screen().pixel(234, 174), colours::point); // stroke towards (5, 5) stops at (4, 4)
    EXPECT_EQ(s.screen().pixel(235, 175), colours::background);
    EXPECT_EQ(s.screen().pixel(226, 166), colours::point);
    EXPECT_EQ(s.screen().pixel(234, 170), colours::background); // no ring
}

TEST(MorpionFrame, PulseRunsBetweenTwoAndElevenAndMarksTheDrag)
{
    MorpionSession s(0);
    std::vector<int> radii;
    for (int i = 0; i < 20; ++i) {
        s.drawFrame(std::uint32_t(i), nullptr);
        radii.push_back(s.state().pulseRadius);
    }
    EXPECT_EQ(radii, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 3, 4}));

    s.press(at(7), at(11));
    s.move(300, 300);
    s.drawFrame(100, nullptr);
    const int r = s.state().pulseRadius;
    EXPECT_EQ(s.screen().pixel(centreOf(7) + r, centreOf(11)), colours::marker);
    EXPECT_EQ(s.screen().pixel(300 + r, 300), colours::marker);
    EXPECT_EQ(s.screen().pixel(300, 300 - r), colours::marker);
}

TEST(MorpionFrame, PulseTickIsRenewedAfterItsPeriod)
{
    MorpionSession s(1000);
    s.drawFrame(2200, nullptr);
    EXPECT_EQ(s.state().pulseTick, 1000);
    s.drawFrame(2201, nullptr);
    EXPECT_EQ(s.state().pulseTick, 2201);
}

TEST(MorpionFrame, AtRestNothingIsDrawnAgainWhilePulseStillSteps)
{
    MorpionSession s(0);
    RecordingText text;
    s.drawFrame(0, &text);
    const std::uint64_t drawn = s.framesDrawn();
    for (std::uint32_t t = 20; t < 2000; t += 20)
        s.drawFrame(t, &text);
    EXPECT_EQ(s.framesDrawn(), drawn);
    EXPECT_EQ(s.state().pulseTick, 1220); // renewed unseen once past its 1200 ms
    s.press(at(7), at(11));
    for (std::uint32_t t = 2000; t < 2100; t += 20)
        s.drawFrame(t, &text); // the drag marker pulses: every frame is new
    EXPECT_EQ(s.framesDrawn(), drawn + 5);
}

TEST(MorpionFrame, AFrameLeftStandingIsTheOneThatWouldHaveBeenDrawn)
{
    // A seeded walk of mouse actions and commands, one frame after each; the screen must always
    // equal a frame composed afresh from the game and state the session now holds.
    // Numbers leave a mark of their own, so that showing them changes the picture.
    struct MarkingText : platform::TextPainter {
        void drawText(platform::Image& screen, int left, int top, std::string_view, Pixel colour) override
        {
            screen.setPixel(left + 1, top + 4, colour);
        }
    } text;
    MorpionSession s(0);
    platform::Image fresh(screenPixels, screenPixels);
    std::uint32_t seed = 11, now = 0;
    auto next = [&seed](std::uint32_t n) { return ((seed = seed * 1103515245u + 12345u) >> 16) % n; };
    for (int i = 0; i < 400; ++i) {
        const int px = int(next(540)) - 10, py = int(next(560)) - 10;
        switch (next(12)) {
        case 0: s.press(px, py); break;
        case 1: case 2: s.move(px, py); break;
        case 3: s.release(px, py); break;
        case 4: s.undoCommand(); break;
        case 5: s.redoCommand(); break;
        case 6: s.setShowHints(next(2)); break;
        case 7: s.setShowNumbers(next(2)); break;
        case 8: s.setCrossStyle(next(2)); break;
        case 9: if (next(8) == 0) s.newGameCommand(now); break;
        default: { // a real move now and then, so that lines, numbers and hints change
            const auto hints = findHints(s.game());
            if (!hints.empty()) {
                const GridPoint h = hints[next(std::uint32_t(hints.size()))];
                for (auto [ux, uy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}})
                    for (int back = 0; back <= 4; ++back)
                        drag(s, {h.x - back * ux, h.y - back * uy}, {h.x + (4 - back) * ux, h.y + (4 - back) * uy});
            }
        }
        }
        s.drawFrame(now += 20, &text);
        composeFrame(fresh, s.game(), s.state(), &text);
        ASSERT_EQ(s.screen(), fresh) << "step " << i;
    }
    EXPECT_GT(s.game().points.size(), 5u);
}

TEST(MorpionFiles, SavedGameExtensionRule)
{
    const std::pair<const char*, const char*> cases[] = {
        {"partie", "partie.hde"},
        {"partie.hde", "partie.hde"},
        {"partie.HDE", "partie.HDE.hde"},   // the comparison respects case
        {"jeux.d/partie", "jeux.d/partie.hde"}, // a dot in a folder name is no extension
        {"C:\\jeux.d\\partie", "C:\\jeux.d\\partie.hde"},
        {"partie.txt", "partie.txt.hde"},
    };
    for (auto [given, saved] : cases)
        EXPECT_EQ(withSavedGameExtension(given), saved) << given;
}

} // namespace
} // namespace morpion

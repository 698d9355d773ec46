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

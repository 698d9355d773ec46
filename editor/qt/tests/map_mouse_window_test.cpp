// The map view's mouse on the example campaign, driven with real mouse events between the loop's
// turns: a drag faster than the turns leaves no gaps, and a click shorter than a turn counts once.
#include "editor/qt/maps_tab.h"
#include "example_window.h"

#include <gtest/gtest.h>

#include <functional>

namespace editor {
namespace {

using campaign::LayerIndex;

class MapMouse : public fixture::ExampleWindow {
protected:
    void SetUp() override
    {
        ExampleWindow::SetUp();
        if (HasFatalFailure())
            return;
        QTest::mouseClick(button(&window.mapsTab(), "Dessiner"), Qt::LeftButton);
        land = landInView();
        pointAt(land); // the view takes the mouse
    }
    // The pencil's colour, "Mer", the regions legend's first entry.
    campaign::Colour sea() const { return session.state.toolColour; }

    QPoint land;
};

TEST_F(MapMouse, ADragFasterThanTheTurnsPaintsEveryTileItCrossesAsOneEdit)
{
    const campaign::MapLayers loaded = layers();
    press(land);
    window.turn();
    // Ten tiles to the right in one turn, then back over five and two rows down in the next.
    pointAt(land + QPoint(40, 0));
    pointAt(land + QPoint(20, 8));
    release(land + QPoint(20, 8));
    window.turn();
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(tileUnder(land + QPoint(4 * i, 0)), sea()) << "tile " << i << " of the first turn's line";
    for (QPoint tile : {QPoint(36, 0), QPoint(28, 4), QPoint(20, 8)})
        EXPECT_EQ(tileUnder(land + tile), sea()) << "the second turn's line at " << tile.x() << ", " << tile.y();
    EXPECT_EQ(session.undoCount(), 1u);
    session.undo();
    EXPECT_TRUE(layers() == loaded) << "one undo takes the whole stroke back";
}

TEST_F(MapMouse, AClickBetweenTwoTurnsCountsOnceForEveryTool)
{
    const campaign::Colour sea = this->sea(), ground = tileUnder(land);
    struct Case {
        const char* tool;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"Dessiner", [&] {
             EXPECT_EQ(tileUnder(land), sea);
             EXPECT_EQ(tileUnder(land + QPoint(4, 0)), ground) << "one tile";
         }},
        {"Remplir", [&] { EXPECT_EQ(tileUnder(land + QPoint(40, 0)), sea) << "the region's area"; }},
        {"Prélever", [&] { EXPECT_EQ(session.state.toolColour, ground); }},
    };
    for (const Case& c : cases) {
        if (QPushButton* toggle = button(&window.mapsTab(), c.tool); !toggle->isChecked())
            QTest::mouseClick(toggle, Qt::LeftButton);
        pointAt(land);
        press(land);
        release(land);
        window.turn();
        c.check();
        EXPECT_LE(session.undoCount(), 1u) << c.tool;
        // The click is over: the turns after it do nothing more.
        const campaign::MapLayers clicked = layers();
        pointAt(land + QPoint(8, 4));
        pointAt(land + QPoint(12, 4));
        EXPECT_TRUE(layers() == clicked) << c.tool << " went on after the click";
        while (session.canUndo())
            session.undo();
    }
}

TEST_F(MapMouse, AClickAndAPressAtTheNextTurnAreTwoStrokes)
{
    const campaign::Colour ground = tileUnder(land);
    press(land);
    release(land);
    window.turn();
    press(land + QPoint(8, 0));
    pointAt(land + QPoint(8, 0));
    release(land + QPoint(8, 0));
    window.turn();
    EXPECT_EQ(tileUnder(land + QPoint(8, 0)), sea());
    EXPECT_EQ(tileUnder(land + QPoint(4, 0)), ground) << "a line joined the two";
    EXPECT_EQ(session.undoCount(), 2u);
}

} // namespace
} // namespace editor

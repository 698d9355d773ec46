// The map view's mouse on the example campaign, driven with real mouse events between the loop's
// turns: a drag faster than the turns leaves no gaps.
#include "editor/qt/maps_tab.h"
#include "example_window.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace editor

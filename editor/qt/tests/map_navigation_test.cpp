// Finding one's way on the example map with real events: the wheel zooms around the pixel under
// the pointer, the middle button drags the map, and a region chosen in the list (by the mouse or
// the keys) comes to the view's centre while one picked on the map leaves the view where it was.
#include "example_window.h"

#include "editor/qt/maps_tab.h"
#include "editor/qt/regions_tab.h"
#include "editor/view_geometry.h"

#include <QApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QWheelEvent>

namespace editor {
namespace {

using fixture::ExampleWindow;

class MapNavigation : public ExampleWindow {
protected:
    void wheel(QPoint at, int delta)
    {
        const QPointF local(at);
        QWheelEvent event(local, QPointF(window.mapView()->mapToGlobal(at)), {}, {0, delta}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.mapView(), &event);
    }
    Point vertexUnder(QPoint at) const
    {
        return hoverVertexAt(session.state, {at.x(), at.y()}, layers()[campaign::LayerIndex::Heights].height());
    }
    Point tileUnder(QPoint at) const
    {
        return hoverTileAt(session.state, {at.x(), at.y()}, layers()[campaign::LayerIndex::Regions].height());
    }
    const campaign::MapLayers& layers() const { return session.data().layers; }
    QPushButton* zoomButton(const char* text) { return button(&window.mapsTab(), text); }
};

TEST_F(MapNavigation, TheWheelZoomsAroundThePointerWithinOneToSixteen)
{
    const QPoint at{300, 140};
    pointAt(at);
    const Point under = vertexUnder(at);
    const std::vector<int> zooms = {4, 8, 16, 16}; // the last notch finds the deepest zoom
    for (int zoom : zooms) {
        wheel(at, 120);
        EXPECT_EQ(session.state.zoomFactor, zoom);
        EXPECT_EQ(vertexUnder(at), under) << "zoom " << zoom;
    }
    EXPECT_FALSE(zoomButton("Zoomer")->isEnabled()) << "the buttons follow the wheel";
    for (int zoom : {8, 4, 2, 1, 1}) {
        wheel(at, -120);
        EXPECT_EQ(session.state.zoomFactor, zoom);
        EXPECT_EQ(vertexUnder(at), under) << "zoom " << zoom;
    }
    EXPECT_FALSE(zoomButton("Dézoomer")->isEnabled());
    // A touchpad's small steps add up to one notch.
    wheel(at, 60);
    EXPECT_EQ(session.state.zoomFactor, 1);
    wheel(at, 60);
    EXPECT_EQ(session.state.zoomFactor, 2);
}

TEST_F(MapNavigation, TheMiddleButtonDragsTheMap)
{
    const QPoint from{200, 200}, to{260, 160};
    pointAt(from);
    const Point under = vertexUnder(from);
    QWidget* view = window.mapView();
    QTest::mousePress(view, Qt::MiddleButton, {}, from);
    QTest::mouseMove(view, (from + to) / 2);
    QTest::mouseMove(view, to);
    EXPECT_EQ(vertexUnder(to), under) << "the map follows the mouse";
    QTest::mouseRelease(view, Qt::MiddleButton, {}, to);
    const std::int32_t x = session.state.viewOriginX;
    QTest::mouseMove(view, from);
    EXPECT_EQ(session.state.viewOriginX, x) << "released, the map stays";
    EXPECT_FALSE(session.canUndo()) << "a drag paints nothing";
}

TEST_F(MapNavigation, ARegionChosenInTheListComesToTheCentre)
{
    window.tabs()->setCurrentWidget(&window.regionsTab());
    QListWidget* list = window.regionsTab().regionList();
    const auto cityOf = [&](int row) {
        const campaign::Settlement& s = session.data().regions[std::size_t(row)].settlement;
        return Point{s.x, s.y};
    };
    const int last = list->count() - 1;
    list->scrollToItem(list->item(last));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(last)).center());
    EXPECT_EQ(tileUnder({256, 256}), cityOf(last));
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(tileUnder({256, 256}), cityOf(0));

    // A pick on the map selects without moving the view.
    window.tabs()->setCurrentWidget(&window.mapsTab());
    const std::int32_t x = session.state.viewOriginX, y = session.state.viewOriginY;
    // Somewhere the view shows another region than the selected one.
    QPoint land;
    for (int y = 8; y < 504 && land.isNull(); y += 8)
        for (int x = 8; x < 504 && land.isNull(); x += 8) {
            const Point tile = tileUnder({x, y});
            const campaign::Colour c = layers().colourAt(campaign::LayerIndex::Regions, tile.x, tile.y);
            for (const campaign::Region& r : session.data().regions)
                if (r.colour == c && c != session.state.selectedColour)
                    land = {x, y};
        }
    ASSERT_FALSE(land.isNull());
    const campaign::Colour picked = [&] {
        const Point tile = tileUnder({land.x(), land.y()});
        return layers().colourAt(campaign::LayerIndex::Regions, tile.x, tile.y);
    }();
    pointAt(land);
    press(land);
    window.turn();
    release(land);
    window.turn();
    EXPECT_EQ(session.state.selectedColour, picked);
    EXPECT_EQ(session.state.viewOriginX, x);
    EXPECT_EQ(session.state.viewOriginY, y);
}

} // namespace
} // namespace editor

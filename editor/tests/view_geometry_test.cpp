// The map view's arithmetic: hover positions, zooming, and the rectangle each layer shows.
#include "editor/view_geometry.h"

#include "map_fixture.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

using campaign::LayerIndex;

// Leaves the tool at its default, which is not the zoom tool, so tests that call zoomInAt have to
// set toolMode themselves.
EditorState viewAt(int zoom, int x, int y)
{
    EditorState s;
    s.zoomFactor = std::int8_t(zoom);
    s.viewOriginX = x;
    s.viewOriginY = y;
    return s;
}

// Map rows count upward while screen rows count downward, so a picture row is subtracted from the
// last one: with 13 rows, row 0 becomes 12 and row 513 becomes 12 - 513 = -501.
TEST(ViewGeometry, HoverPositionsTruncateTowardZeroAndCountMapRowsFromTheBottom)
{
    // Heights picture 13 rows, regions 6 rows (the 8 × 6 tile fixture).
    struct Case {
        int zoom, x, y;
        Point mouse, vertex, tile;
    };
    const Case cases[] = {
        {2, 0, 0, {0, 0}, {0, 12}, {0, 5}},          // top-left pixel at the start view
        {1, 0, 0, {511, 511}, {513, -501}, {256, -251}}, // far outside the map: no clamping
        {4, 0, 0, {1, 1}, {-4, 16}, {-2, 7}},        // (1 - 2) / 4 is 0, not -1
        {1, -3, -3, {0, 0}, {-1, 13}, {0, 5}},       // -3 / 2 is -1, not -2
        {16, 40, 20, {100, 300}, {18, 2}, {8, 0}},
        {8, 17, 9, {37, 250}, {9, -16}, {4, -8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << " origin " << c.x << "," << c.y);
        const EditorState s = viewAt(c.zoom, c.x, c.y);
        EXPECT_EQ(hoverVertexAt(s, c.mouse, 13), c.vertex);
        // The tile needs its own expected value because it is not simply the vertex halved: at
        // zoom 16 the vertex column is 18 but the tile column is 8, not 9.
        EXPECT_EQ(hoverTileAt(s, c.mouse, 6), c.tile);
    }

    EditorState s = viewAt(8, 17, 9);
    // The same view and mouse as the last case. The 8 × 6 fixture supplies the 13 and 6 rows
    // itself, so the stored hover fields must match that case.
    updateHover(s, fixture::makeLayers(8, 6), {37, 250});
    EXPECT_EQ(Point(s.hoverVertexX, s.hoverVertexY), Point(9, -16));
    EXPECT_EQ(Point(s.hoverTileX, s.hoverTileY), Point(4, -8));
}

TEST(ViewGeometry, ZoomBoxCentredOnTheMouseBecomesTheView)
{
    EditorState s = viewAt(2, 10, 10);
    s.toolMode = ToolMode::Zoom;
    ASSERT_TRUE(zoomInAt(s, {128, 128}));
    EXPECT_EQ(s.viewOriginX, 14); // 2Z, exactly
    EXPECT_EQ(s.viewOriginY, 14);
    EXPECT_EQ(s.zoomFactor, 4);
    EXPECT_EQ(s.toolMode, ToolMode::Zoom);

    s = viewAt(2, 0, 0);
    s.toolMode = ToolMode::Zoom;
    zoomInAt(s, {125, 511});
    EXPECT_EQ(s.viewOriginX, 4);   // -3 / 4 is 0
    // The division comes before the doubling, and the order matters: 2 × (383 / 4) is 190, while
    // 383 / 2 would give 191 and shift the view by one.
    EXPECT_EQ(s.viewOriginY, 194); // 383 / 4 = 95, twice, plus 4

    s = viewAt(2, 0, 0);
    EXPECT_FALSE(zoomInAt(s, {128, 128})) << "only the zoom tool zooms in";
    EXPECT_EQ(s.zoomFactor, 2);
}

// Walks through the zoom range from 1 to 16 and checks that buttons and tool agree with it: no
// zooming out at 1, and neither the button nor the tool for zooming in at 16.
TEST(ViewGeometry, ZoomButtonsFollowTheZoomAtBothEnds)
{
    EditorState s = viewAt(1, 0, 0);
    EXPECT_FALSE(zoomButtons(s).zoomOutEnabled);
    toggleZoomTool(s);
    EXPECT_TRUE(zoomButtons(s).zoomInDown);
    zoomInAt(s, {256, 256});
    EXPECT_TRUE(zoomButtons(s).zoomOutEnabled) << "zooming in from 1 enables Dézoomer";

    s = viewAt(8, 0, 0);
    s.toolMode = ToolMode::Zoom;
    zoomInAt(s, {256, 256});
    EXPECT_EQ(s.zoomFactor, 16);
    EXPECT_EQ(s.toolMode, ToolMode::Pointer) << "the zoom tool falls back to the pointer at 16";
    EXPECT_FALSE(zoomButtons(s).zoomInEnabled);
    EXPECT_FALSE(zoomButtons(s).zoomInDown);
    toggleZoomTool(s);
    EXPECT_EQ(s.toolMode, ToolMode::Pointer) << "no zoom tool at 16";

    s = viewAt(16, 100, 50);
    ASSERT_TRUE(zoomOut(s));
    EXPECT_EQ(s.zoomFactor, 8);
    EXPECT_EQ(s.viewOriginX, 68); // 100 - 16 - 256 / 16
    EXPECT_EQ(s.viewOriginY, 18);
    EXPECT_TRUE(zoomButtons(s).zoomInEnabled) << "zooming out from 16 enables Zoomer again";

    s = viewAt(2, 0, 0);
    s.toolMode = ToolMode::Zoom;
    ASSERT_TRUE(zoomOut(s));
    EXPECT_EQ(s.zoomFactor, 1);
    // The step uses the zoom before the change: 0 - 2 - 256 / 2 = -130.
    EXPECT_EQ(s.viewOriginX, -130);
    EXPECT_EQ(s.toolMode, ToolMode::Pointer) << "Dézoomer leaves the zoom tool";
    EXPECT_FALSE(zoomButtons(s).zoomOutEnabled);

    s.toolMode = ToolMode::Zoom;
    // A false result does not mean that nothing changed: zoom and origin stay, but the zoom tool
    // is still dropped for the pointer.
    EXPECT_FALSE(zoomOut(s)) << "nothing below 1";
    EXPECT_EQ(s.zoomFactor, 1);
    EXPECT_EQ(s.viewOriginX, -130);
    EXPECT_EQ(s.toolMode, ToolMode::Pointer);

    s = viewAt(4, 0, 0);
    s.toolMode = ToolMode::Pencil;
    toggleZoomTool(s);
    EXPECT_EQ(s.toolMode, ToolMode::Zoom);
    toggleZoomTool(s);
    EXPECT_EQ(s.toolMode, ToolMode::Pointer);
}

// The two steps must cancel exactly. From zoom 2, zooming in at the centre adds 2 × (128 / 4) + 4
// = 68 to the origin, and zooming out from 4 takes away 4 + 256 / 4 = 68. An error here would make
// the view creep with each round trip.
TEST(ViewGeometry, ZoomingInAtTheCentreAndOutAgainComesBackToTheSameView)
{
    for (int zoom : {1, 2, 4, 8}) {
        for (int origin : {-37, 0, 5, 300}) {
            EditorState s = viewAt(zoom, origin, origin + 1);
            s.toolMode = ToolMode::Zoom;
            zoomInAt(s, {256, 256});
            zoomOut(s);
            EXPECT_EQ(s.zoomFactor, zoom);
            EXPECT_EQ(s.viewOriginX, origin) << "zoom " << zoom;
            EXPECT_EQ(s.viewOriginY, origin + 1) << "zoom " << zoom;
        }
    }
}

// Unlike zoomInAt, this works without the zoom tool. The vertex under the mouse must be the same
// before and after, also at the ends of the range, where the call returns false and the zoom
// stays.
TEST(ViewGeometry, TheWheelZoomsAroundThePixelUnderTheMouse)
{
    const int heightsHeight = 1603;
    for (int zoom : {1, 2, 4, 8, 16})
        for (bool in : {true, false})
            for (Point mouse : {Point{0, 0}, Point{37, 400}, Point{256, 256}, Point{511, 3}}) {
                EditorState state;
                state.zoomFactor = std::int8_t(zoom);
                state.viewOriginX = 301;
                state.viewOriginY = -57;
                const Point before = hoverVertexAt(state, mouse, heightsHeight);
                const bool changed = zoomAround(state, mouse, in);
                EXPECT_EQ(changed, in ? zoom < 16 : zoom > 1);
                EXPECT_EQ(state.zoomFactor, changed ? (in ? zoom * 2 : zoom / 2) : zoom);
                EXPECT_EQ(hoverVertexAt(state, mouse, heightsHeight), before) << zoom << (in ? " in" : " out");
            }
    EditorState zooming;
    zooming.zoomFactor = 8;
    zooming.toolMode = ToolMode::Zoom;
    ASSERT_TRUE(zoomAround(zooming, {100, 100}, true));
    EXPECT_EQ(zooming.toolMode, ToolMode::Pointer) << "no zoom tool at the deepest zoom";
}

// The new origin is worked out from the origin and mouse position at the start of the drag. At
// zoom 4, 40 pixels to the right take 40 / 4 = 10 from x, giving 0, and 80 pixels up add 20 to y,
// giving 40.
TEST(ViewGeometry, AMiddleDragMovesTheMapWithTheMouse)
{
    EditorState start;
    start.zoomFactor = 4;
    start.viewOriginX = 10;
    start.viewOriginY = 20;
    const Point from{200, 200};
    const struct {
        Point to;
        int x, y;
    } cases[] = {
        {{240, 200}, 0, 20},  // right by ten vertex pixels
        {{200, 120}, 10, 40}, // up by twenty
        {{203, 199}, 10, 20}, // less than a zoom step: nothing yet
        {{160, 240}, 20, 10},
    };
    for (const auto& c : cases) {
        EditorState state = start;
        dragView(state, {start.viewOriginX, start.viewOriginY}, from, c.to);
        EXPECT_EQ(state.viewOriginX, c.x);
        EXPECT_EQ(state.viewOriginY, c.y);
        // Only a drag by whole multiples of the zoom can keep the same vertex under the mouse. For
        // (203, 199) the rest is lost in the division, so that case is left out.
        if ((c.to.x - from.x) % 4 == 0 && (c.to.y - from.y) % 4 == 0) {
            EXPECT_EQ(hoverVertexAt(state, c.to, 999), hoverVertexAt(start, from, 999)) << "the map follows the mouse";
        }
    }
}

TEST(ViewGeometry, EachLayerShowsTheVisibleRectangleWithItsMarginClippedToTheMap)
{
    const campaign::MapLayers big = fixture::makeLayers(400, 300); // vertex pictures 801 × 601
    ViewRects r = viewRects(viewAt(1, 100, 100), big);
    // The rectangle starts two vertex pixels times the zoom before the origin: 100 - 2 = 98 here,
    // and 800 - 32 = 768 at zoom 16. Layer 3 has one pixel per tile, so its start and width are
    // half as large and its cell twice as big.
    EXPECT_EQ(r.layers[0].source.x, 98);
    EXPECT_EQ(r.layers[0].source.width, 516); // 512 + the margin of four
    EXPECT_EQ(r.layers[0].cell, 1);
    EXPECT_EQ(r.layers[3].source.x, 49);
    EXPECT_EQ(r.layers[3].source.width, 258);
    EXPECT_EQ(r.layers[3].cell, 2);
    EXPECT_EQ(r.offset, Point(-4, -4));

    r = viewRects(viewAt(16, 800, 100), big);
    EXPECT_EQ(r.layers[2].source.x, 768);
    EXPECT_EQ(r.layers[2].source.width, 801 - 768);
    EXPECT_EQ(r.layers[5].source.width, (800 - 768) / 2); // tile layers cut at twice their width
    EXPECT_EQ(r.layers[5].source.height, 36 / 2);

    // Left of and above the map: the rectangle starts at the map's edge, the picture further in.
    r = viewRects(viewAt(2, -20, 3), big);
    EXPECT_EQ(r.layers[0].source.x, 0);
    EXPECT_EQ(r.layers[0].source.width, 260 - 24);
    EXPECT_EQ(r.layers[0].source.y, 0);
    EXPECT_EQ(r.layers[0].source.height, 259);
    // The view would start at (-24, -1), and clipping removes that part. The picture is moved by
    // the same amount times the zoom, less the margin of 8, which gives (40, -6), so the map stays
    // in place on screen.
    EXPECT_EQ(r.offset, Point(24 * 2 - 8, 1 * 2 - 8));

    for (Point origin : {Point{2000, 0}, Point{0, 2000}, Point{-600, 0}}) {
        r = viewRects(viewAt(1, origin.x, origin.y), big);
        for (const LayerRect& layer : r.layers)
            EXPECT_TRUE(layer.empty()) << "origin " << origin.x << "," << origin.y;
    }
}

// The clipping carries on from layer to layer: the 30 pixels of layer 1 also limit layer 2, and
// limit tile layer 3 to 30 / 2 = 15. Layer 0 comes before it and keeps its 81.
TEST(ViewGeometry, ANarrowerLayerCutsEveryLayerAfterIt)
{
    campaign::MapLayers layers = fixture::makeLayers(40, 40); // 81 × 81 vertex pictures
    layers[LayerIndex::GroundTypes] = fixture::layerImage(30, 81, 0);
    const ViewRects r = viewRects(viewAt(1, 0, 0), layers);
    EXPECT_EQ(r.layers[0].source.width, 81);
    EXPECT_EQ(r.layers[1].source.width, 30);
    EXPECT_EQ(r.layers[2].source.width, 30);
    EXPECT_EQ(r.layers[3].source.width, 15);
    EXPECT_EQ(r.layers[3].source.height, 40);
}

TEST(ViewGeometry, CentringOnATileBringsItUnderTheMiddleOfTheViewAtEveryZoom)
{
    // Whatever the view showed before, on a 1000-row map and on the 6-row fixture; tiles at the
    // corners, inside, and off the map (a finding may stand there).
    for (const int zoom : {1, 2, 4, 8, 16})
        for (const int rows : {6, 1000})
            for (const Point tile : {Point{0, 0}, Point{7, 5}, Point{513, 998}, Point{-3, 12}}) {
                SCOPED_TRACE(::testing::Message() << "zoom " << zoom << " rows " << rows << " tile " << tile.x << ","
                                                  << tile.y);
                EditorState s = viewAt(zoom, 37, -91);
                centreViewOn(s, tile, rows);
                // Checked through the hover function, so centring and hovering must stay each
                // other's inverse. (256, 256) is the middle of the 512-pixel view.
                EXPECT_EQ(hoverTileAt(s, {256, 256}, rows), tile);
                EXPECT_EQ(s.zoomFactor, zoom);
            }
    // A zoom of 3 is not one of the steps 1, 2, 4, 8 and 16. Centring then leaves the origin as it
    // was.
    EditorState broken = viewAt(3, 5, 6);
    centreViewOn(broken, {40, 40}, 100);
    EXPECT_EQ(broken.viewOriginX, 5);
    EXPECT_EQ(broken.viewOriginY, 6);
}

} // namespace
} // namespace editor

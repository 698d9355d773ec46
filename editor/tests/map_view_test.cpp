// The map view's pictures: what a frame shows where, on small maps whose pixels all differ.
#include "editor/map_view.h"

#include "map_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace editor {
namespace {

using campaign::Colour;
using campaign::colourFromRgb;
using campaign::LayerIndex;
using platform::Image;

// Blue 30 sets this apart from the fixture's map pixels, which have blue 7 on climates and 99 on
// regions, so a background pixel is not mistaken for a map pixel or the reverse.
constexpr Colour background = colourFromRgb(10, 200, 30);

// Only the view, the main layer and the background are set. The tests rely on the other
// EditorState defaults: no overlay checked, no region selected, no grid and no mouse in the map. A
// change of those defaults changes what the expected frames mean.
EditorState viewAt(int zoom, int x, int y, LayerIndex main = LayerIndex::Climates)
{
    EditorState s;
    s.zoomFactor = std::int8_t(zoom);
    s.viewOriginX = x;
    s.viewOriginY = y;
    s.mainLayer = main;
    s.backgroundColour = background;
    return s;
}

Colour shown(const Image& frame, int x, int y) { return campaign::colourFromPixel(frame.pixel(x, y)); }

// render gets no layers, so it can draw only what refresh and rebuildGrids prepared from the same
// state; both must run first. The MapView is new on each call, so no picture from an earlier state
// can reach the frame. The frame starts empty and takes its size from render.
Image renderOf(const campaign::MapLayers& layers, const EditorState& s, const CursorPictures& cursors = {},
               Point mouse = {})
{
    MapView view;
    view.refresh(layers, s);
    view.rebuildGrids(s);
    Image frame;
    view.render(frame, s, cursors, mouse);
    return frame;
}

// The position that hoverTileAt names for a screen pixel, as a tile of the fixture.
Point tileUnder(const EditorState& s, Point screen, int regionsHeight) { return hoverTileAt(s, screen, regionsHeight); }

// hoverVertexAt serves as the reference: the colour at a screen pixel must be that of the vertex
// it names. The vertex picture is 31 rows high, at most 496 screen pixels at zoom 16, so each
// frame also has background to check.
TEST(MapViewFrame, EachScreenPixelShowsTheVertexTheStatusBarNames)
{
    const campaign::MapLayers layers = fixture::makeLayers(20, 15); // vertex pictures 41 × 31
    const Image& climates = layers[LayerIndex::Climates];
    for (int zoom : {1, 2, 4, 8, 16}) {
        for (Point origin : {Point{0, 0}, Point{-20, 7}, Point{13, -5}, Point{30, 25}, Point{-3, -3}, Point{41, 0}}) {
            const EditorState s = viewAt(zoom, origin.x, origin.y);
            const Image frame = renderOf(layers, s);
            ASSERT_EQ(frame.width(), viewSize);
            ASSERT_EQ(frame.height(), viewSize);
            // A step of 3 shares no factor with the zooms, so the samples still land on every
            // offset inside a magnified pixel: at zoom 16 the columns 0, 3, 6 and on to 45 cover
            // all 16 remainders. An even step would miss errors of one pixel.
            for (int my = 0; my < viewSize; my += 3) {
                for (int mx = 0; mx < viewSize; mx += 3) {
                    // The picture's height is passed because map rows count from the bottom and
                    // screen rows from the top.
                    const Point v = hoverVertexAt(s, {mx, my}, climates.height());
                    const Colour want = climates.contains(v.x, v.y) ? fixture::vertexColour(v.x, v.y) : background;
                    ASSERT_EQ(shown(frame, mx, my), want) << "zoom " << zoom << " origin " << origin.x << ","
                                                          << origin.y << " screen " << mx << "," << my;
                }
            }
        }
    }
}

TEST(MapViewFrame, TheRegionsLayerIsShownHalfAVertexStepFurtherThanTheVertexLayers)
{
    const campaign::MapLayers layers = fixture::makeLayers(20, 15);
    const int ht = layers[LayerIndex::Regions].height();
    // Away from the band of Z / 2 pixels at the top and left, where the truncating division of
    // the hover position rounds the other way, the status bar and the picture agree.
    for (int zoom : {1, 2, 4, 8, 16}) {
        // All origins are even here, unlike 7, 13 and -5 in the vertex test; a tile is two vertex
        // pixels wide and high.
        for (Point origin : {Point{0, 0}, Point{-20, 8}, Point{14, -6}, Point{30, 24}}) {
            const EditorState s = viewAt(zoom, origin.x, origin.y, LayerIndex::Regions);
            const Image frame = renderOf(layers, s);
            // The skipped band is 8 pixels at zoom 16 and none at zoom 1, where zoom / 2 is 0 and
            // the regions layer has no shift.
            for (int my = zoom / 2; my < viewSize; my += 3) {
                for (int mx = zoom / 2; mx < viewSize; mx += 3) {
                    const Point t = tileUnder(s, {mx, my}, ht);
                    const Colour want =
                        layers[LayerIndex::Regions].contains(t.x, t.y) ? fixture::tileColour(t.x, t.y) : background;
                    ASSERT_EQ(shown(frame, mx, my), want) << "zoom " << zoom << " origin " << origin.x << ","
                                                          << origin.y << " screen " << mx << "," << my;
                }
            }
        }
    }
    // At zoom 4 with the map's corner at the origin, vertex column 0 starts 16 pixels off-screen
    // and tile column 0 at 14: screen column 1 is still tile 1, column 2 tile 2.
    const Image frame = renderOf(layers, viewAt(4, 8, 8, LayerIndex::Regions));
    // A tile is 8 pixels here, so screen row 100 lies in row (100 + 14) / 8 = 14 from the top. Map
    // rows count from the bottom, which makes it 15 - 1 - 14 = 0. In the same way columns 1 and 2
    // give 15 / 8 = 1 and 16 / 8 = 2, the two sides of a tile edge.
    EXPECT_EQ(shown(frame, 1, 100), fixture::tileColour(1, ht - 1 - 14));
    EXPECT_EQ(shown(frame, 2, 100), fixture::tileColour(2, ht - 1 - 14));
    EXPECT_EQ(shown(frame, 1, 1), fixture::tileColour(1, ht - 1 - 1));
}

TEST(MapViewFrame, AViewLeftOfTheMapShowsTheBackgroundThereAndTheMapShifted)
{
    const campaign::MapLayers layers = fixture::makeLayers(20, 15);
    const Image frame = renderOf(layers, viewAt(2, -20, 4));
    // 24 vertex pixels are missing on the left, at 2 pixels each, less the margin of 4 vertices.
    // Screen row 10 is image row 10 / 2 + 4 from the top, map row 30 - 9.
    EXPECT_EQ(shown(frame, 39, 10), background);
    EXPECT_EQ(shown(frame, 40, 10), fixture::vertexColour(0, 30 - 9));
    // The 41 vertex columns take 82 screen pixels, 40 to 121. Checking 121 and 122 pins the right
    // edge to the pixel, as 39 and 40 do for the left one.
    EXPECT_EQ(shown(frame, 40 + 41 * 2 - 1, 10), fixture::vertexColour(40, 30 - 9));
    EXPECT_EQ(shown(frame, 40 + 41 * 2, 10), background);
}

TEST(MapViewFrame, OverlaysAreDrawnWithTheirTransparentColoursInTheirOrder)
{
    campaign::MapLayers layers = fixture::makeLayers(100, 100);
    EditorState s = viewAt(4, 8, 8, LayerIndex::Regions);
    const int ht = layers[LayerIndex::Regions].height();
    // The points are 40 pixels apart, five tiles at zoom 4, so no two of them share a tile. The
    // last one gets a mark on all four overlays to show their stacking.
    const Point city{100, 100}, port{140, 100}, river{180, 100}, all{220, 100};
    // The tile is found with the same hover function as the expected map colour, so a mark appears
    // at the screen point given here. Both lambdas hold references: a mark counts only for a
    // renderOf called after it, and moving the view in s would move the tiles they name.
    auto mark = [&](LayerIndex layer, Point screen, Colour c) {
        const Point t = tileUnder(s, screen, ht);
        fixture::setColour(layers, layer, t.x, t.y, c);
    };
    auto mapColour = [&](Point screen) {
        const Point t = tileUnder(s, screen, ht);
        return fixture::tileColour(t.x, t.y);
    };
    const Colour riverBlue = colourFromRgb(0, 0, 255);
    mark(LayerIndex::SettlementsAndPorts, city, campaign::overlayCityColour);
    mark(LayerIndex::SettlementsAndPorts, port, campaign::overlayPortColour);
    mark(LayerIndex::Features, river, riverBlue);
    mark(LayerIndex::Features, all, riverBlue);
    mark(LayerIndex::SettlementsAndPorts, all, campaign::overlayPortColour);
    mark(LayerIndex::Resources, all, campaign::overlayResourceColour);
    mark(LayerIndex::Characters, all, campaign::overlayCharacterColour);

    Image frame = renderOf(layers, s);
    for (Point p : {city, port, river, all})
        EXPECT_EQ(shown(frame, p.x, p.y), mapColour(p)) << "unchecked overlays are not drawn";

    // Entry i of overlays belongs to layer i + 4, as referenceFrame pairs them: features,
    // settlements and ports, resources, characters.
    s.overlays = {true, true, true, true};
    frame = renderOf(layers, s);
    // Each overlay has its own transparent colour. One shared black key would erase the cities,
    // whose mark is black on a layer with a different background.
    EXPECT_EQ(shown(frame, city.x, city.y), campaign::overlayCityColour) << "black is not transparent on layer 5";
    EXPECT_EQ(shown(frame, port.x, port.y), campaign::overlayPortColour);
    EXPECT_EQ(shown(frame, river.x, river.y), riverBlue);
    EXPECT_EQ(shown(frame, all.x, all.y), campaign::overlayCharacterColour) << "characters come last";
    EXPECT_EQ(shown(frame, 300, 300), mapColour({300, 300})) << "grey and black backgrounds let the map through";

    // The overlays are switched off from the top down, so each step uncovers the mark just below:
    // resource, then port, then river. This proves the whole order, where the single check above
    // proves only the topmost layer.
    s.overlays[3] = false;
    EXPECT_EQ(shown(renderOf(layers, s), all.x, all.y), campaign::overlayResourceColour);
    s.overlays[2] = false;
    EXPECT_EQ(shown(renderOf(layers, s), all.x, all.y), campaign::overlayPortColour);
    s.overlays[1] = false;
    EXPECT_EQ(shown(renderOf(layers, s), all.x, all.y), riverBlue);
}

TEST(MapViewFrame, TheSelectedRegionIsOutlinedAlongItsNeighboursAndTheMapBorder)
{
    // Region A on tile columns 0..9 with one tile of B inside it at (4, 7); B on columns 10..19.
    campaign::MapLayers layers = fixture::makeLayers(20, 15);
    const Colour a = colourFromRgb(200, 10, 10), b = colourFromRgb(10, 10, 200);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 20; ++x)
            fixture::setColour(layers, LayerIndex::Regions, x, y, x < 10 ? a : b);
    // This lone tile gives A an inner border and also a neighbour that some pixels of A touch only
    // at a corner.
    fixture::setColour(layers, LayerIndex::Regions, 4, 7, b);
    // The line is 1, 1, 1 and not pure black because 0 is the see-through value when
    // referenceFrame lays the outline over the map.
    const Colour outline = colourFromRgb(1, 1, 1);

    // The whole map on screen: tile (c, row from top r) covers screen 21 + 4c .. 24 + 4c.
    EditorState s = viewAt(2, -10, -10, LayerIndex::Regions);
    s.selectedColour = a;
    const Image frame = renderOf(layers, s);
    // First screen pixel of a tile column, or of a row counted from the top. The 21 is 10 vertices
    // at 2 pixels plus the regions layer's shift of 2 / 2 = 1; a tile is 4 pixels. Subtracting 1
    // gives the last pixel of the tile before, so px(15) - 1 = 80 is the map's bottom row.
    auto px = [](int tile) { return 21 + 4 * tile; };
    EXPECT_EQ(shown(frame, px(0), 40), outline) << "left border of the map";
    EXPECT_EQ(shown(frame, 40, px(0)), outline) << "top border";
    EXPECT_EQ(shown(frame, 40, px(15) - 1), outline) << "bottom border";
    // Column 9 ends at screen 60. Pixels 59, 60 and 61 must be A, outline and B: the line is one
    // pixel thick and lies inside the selected region.
    EXPECT_EQ(shown(frame, px(10) - 1, 40), outline) << "last column of A, beside B";
    EXPECT_EQ(shown(frame, px(10), 40), b) << "B is not outlined";
    EXPECT_EQ(shown(frame, px(10) - 2, 40), a);
    EXPECT_EQ(shown(frame, px(2), 40), a) << "inside A";
    // The B tile at row from top 14 - 7 = 7: the ring around it is outlined, its corner diagonal too.
    EXPECT_EQ(shown(frame, px(4) - 1, px(7) + 1), outline);
    // The B tile covers columns 37 to 40 and rows 49 to 52. Pixel (36, 48) touches it only at the
    // corner and is still outlined; (35, 48) is one pixel further away and keeps A's colour.
    EXPECT_EQ(shown(frame, px(4) - 1, px(7) - 1), outline) << "a diagonal neighbour counts";
    EXPECT_EQ(shown(frame, px(4) - 2, px(7) - 1), a);
    EXPECT_EQ(shown(frame, px(4), px(7)), b);
    EXPECT_EQ(shown(frame, 110, 40), background) << "right of the map";

    // A negative value means no selection, since a colour, even black, is a valid selection from 0
    // up.
    s.selectedColour = -1;
    const Image plain = renderOf(layers, s);
    EXPECT_EQ(shown(plain, px(0), 40), a);
    // The outline is drawn over any main layer, at the regions layer's place.
    s.selectedColour = a;
    s.mainLayer = LayerIndex::Climates;
    EXPECT_EQ(shown(renderOf(layers, s), px(10) - 1, 40), outline);
}

TEST(MapViewFrame, GridsAreFixedToTheScreenAtTheZoomsSpacing)
{
    // Vertex lines stand at multiples of the zoom. Position lines start at zoom / 2 and repeat
    // every 2 * zoom: at zoom 4 they are 2, 10, 18 and on to 2 + 63 * 8 = 506. At zoom 1 no column
    // lies between vertex lines, so notVertex is -1 and the checks that need such a column are
    // skipped.
    struct Case {
        int zoom;
        int vertexLine, notVertex; // columns of the vertex grid and beside it
        int positionLine, lastPosition, notPosition;
    };
    const Case cases[] = {
        {1, 37, -1, 0, 510, 511},
        {4, 8, 9, 2, 506, 3},
        {16, 496, 497, 8, 488, 504},
    };
    const campaign::MapLayers layers = fixture::makeLayers(40, 40);
    const Colour grey = colourFromRgb(128, 128, 128), nearBlack = colourFromRgb(1, 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom);
        EditorState s = viewAt(c.zoom, 100, 100);
        // The flags are bits: 1 draws the vertex grid, 2 the position grid, 3 both.
        s.gridFlags = 1;
        Image frame = renderOf(layers, s);
        EXPECT_EQ(shown(frame, c.vertexLine, 300), grey);
        EXPECT_EQ(shown(frame, 300, c.vertexLine), grey);
        if (c.notVertex >= 0) {
            EXPECT_NE(shown(frame, c.notVertex, 301), grey);
        }
        EXPECT_NE(shown(frame, c.positionLine, 301), nearBlack);

        s.gridFlags = 2;
        frame = renderOf(layers, s);
        EXPECT_EQ(shown(frame, c.positionLine, 301), nearBlack);
        EXPECT_EQ(shown(frame, 301, c.lastPosition), nearBlack);
        // Row 301 is used because no horizontal position line runs through it at these zooms: it
        // is odd at zoom 1, 5 past a multiple of 8 at zoom 4 and 13 past a multiple of 32 at zoom
        // 16. On such a line the column would be dark anyway.
        EXPECT_NE(shown(frame, c.notPosition, 301), nearBlack);
        if (c.notVertex >= 0) {
            EXPECT_NE(shown(frame, c.vertexLine, 301), grey);
        }

        s.gridFlags = 3;
        frame = renderOf(layers, s);
        // Zoom 1 is the case that decides the order, because there column 0 belongs to both grids.
        EXPECT_EQ(shown(frame, c.positionLine, 301), nearBlack) << "the position grid is drawn over the vertex grid";
        if (c.notVertex >= 0) {
            EXPECT_EQ(shown(frame, c.vertexLine, 301), grey);
        }
    }
}

TEST(MapViewFrame, TheCursorOfEachToolStandsAtItsOffsetFromTheMouse)
{
    const campaign::MapLayers layers = fixture::makeLayers(40, 40);
    CursorPictures cursors;
    // Each picture is black but for its top left pixel, whose blue is the tool's number. Finding
    // that pixel in a frame tells both which cursor was drawn and where its corner stands; the
    // Zoom cursor's, for example, is at 300 - 6 = 294.
    for (int i = 0; i < toolModeCount; ++i) {
        cursors[std::size_t(i)] = Image(32, 32, platform::rgb(0, 0, 0));
        cursors[std::size_t(i)].setPixel(0, 0, platform::rgb(250, 250, i));
    }
    struct Case {
        ToolMode mode;
        Point offset;
    };
    const Case cases[] = {
        {ToolMode::Pointer, {0, 0}}, {ToolMode::Zoom, {-6, -6}},   {ToolMode::Pencil, {0, -16}},
        {ToolMode::Fill, {-3, -15}}, {ToolMode::Picker, {0, -15}},
    };
    const Point mouse{300, 300};
    for (const Case& c : cases) {
        EditorState s = viewAt(2, 100, 100);
        s.toolMode = c.mode;
        s.mouseInMap = true;
        const Image frame = renderOf(layers, s, cursors, mouse);
        EXPECT_EQ(shown(frame, mouse.x + c.offset.x, mouse.y + c.offset.y), colourFromRgb(250, 250, int(c.mode)))
            << "tool " << int(c.mode);
        // The next pixel down the diagonal is black in the cursor picture, so it must equal the
        // same pixel of a frame drawn without a cursor.
        EXPECT_EQ(shown(frame, mouse.x + c.offset.x + 1, mouse.y + c.offset.y + 1),
                  shown(renderOf(layers, viewAt(2, 100, 100)), mouse.x + c.offset.x + 1, mouse.y + c.offset.y + 1))
            << "black is transparent in cursors";
        s.mouseInMap = false;
        EXPECT_NE(shown(renderOf(layers, s, cursors, mouse), mouse.x + c.offset.x, mouse.y + c.offset.y),
                  colourFromRgb(250, 250, int(c.mode)))
            << "no cursor while the system has the mouse";
    }

    EditorState s = viewAt(2, 100, 100);
    s.toolMode = ToolMode::Zoom;
    s.mouseInMap = true;
    const Image frame = renderOf(layers, s, cursors, mouse);
    const Colour black = colourFromRgb(0, 0, 0);
    // The Zoom tool also draws a black frame around the mouse, 256 pixels across: 300 - 128 = 172
    // to 300 + 127 = 427. Column 173, just inside, and 428, just outside, show that its line is
    // one pixel thick.
    EXPECT_EQ(shown(frame, 172, 250), black);
    EXPECT_EQ(shown(frame, 427, 250), black);
    EXPECT_EQ(shown(frame, 250, 172), black);
    EXPECT_EQ(shown(frame, 250, 427), black);
    EXPECT_NE(shown(frame, 173, 250), black);
    EXPECT_NE(shown(frame, 428, 250), black);

    // A cursor at the corner of the view is cut, not drawn outside the frame.
    s.toolMode = ToolMode::Fill;
    // With the mouse at (0, 0) the Fill picture starts at (-3, -15); at (511, 511) it starts at
    // (508, 496) and would reach beyond the right and bottom edges.
    EXPECT_EQ(renderOf(layers, s, cursors, {0, 0}).width(), viewSize);
    EXPECT_EQ(renderOf(layers, s, cursors, {511, 511}).width(), viewSize);
}

// The frame as the plain sequence of whole-picture blits from the prepared images, to compare the
// frame's shortcuts against.
Image referenceFrame(const MapView& view, const EditorState& s)
{
    // The top byte is filled because the comparison with the real frame is made on raw pixels, not
    // on colours.
    Image frame(viewSize, viewSize, campaign::pixelFromColour(s.backgroundColour) | 0xFF000000u);
    const Point at = viewOffset(s);
    // Regions, overlays and outline all take this shift, while the other main layers and the grids
    // do not. At zoom 1 it is 0.
    const int half = s.zoomFactor / 2;
    auto whole = [](const Image& img) { return platform::Rect{0, 0, img.width(), img.height()}; };
    const Image& main = view.layerImage(s.mainLayer);
    const Point mainAt = s.mainLayer == LayerIndex::Regions ? Point{at.x + half, at.y + half} : at;
    platform::blit(frame, mainAt.x, mainAt.y, main, whole(main));
    for (int i = 4; i < 8; ++i) {
        const Image& img = view.layerImage(LayerIndex(i));
        if (s.overlays[std::size_t(i - 4)])
            platform::blitKeyed(frame, at.x + half, at.y + half, img, whole(img), transparentColour(LayerIndex(i)));
    }
    if (s.selectedColour >= 0)
        platform::blitKeyed(frame, at.x + half, at.y + half, view.outline(), whole(view.outline()), 0);
    if (s.gridFlags & 1)
        platform::blitKeyed(frame, 0, 0, view.vertexGrid(), whole(view.vertexGrid()), 0);
    if (s.gridFlags & 2)
        platform::blitKeyed(frame, 0, 0, view.positionGrid(), whole(view.positionGrid()), 0);
    return frame;
}

TEST(MapViewFrame, AFrameIsTheLayersBlittedWholeInOrder)
{
    campaign::MapLayers layers = fixture::makeLayers(60, 50);
    // The fixed seed repeats the same random numbers on each run, so a failure can be reproduced.
    std::mt19937 random(13);
    const Colour marks[] = {colourFromRgb(0, 0, 255), campaign::overlayCityColour, campaign::overlayResourceColour,
                            campaign::overlayCharacterColour};
    for (int n = 0; n < 400; ++n) {
        const int layer = 4 + int(random() % 4);
        fixture::setColour(layers, LayerIndex(layer), int(random() % 60), int(random() % 50), marks[layer - 4]);
    }
    // The right edge runs from column 24 to 30 with y % 7, which gives the outline steps and
    // corners. No other tile has this colour, as the fixture's tiles have blue 99.
    for (int y = 10; y < 30; ++y)
        for (int x = 5; x < 25 + y % 7; ++x)
            fixture::setColour(layers, LayerIndex::Regions, x, y, colourFromRgb(1, 2, 3));
    for (int zoom : {1, 2, 4, 16}) {
        for (Point origin : {Point{-30, -10}, Point{40, 30}, Point{110, 0}}) {
            for (LayerIndex main : {LayerIndex::Heights, LayerIndex::Regions}) {
                EditorState s = viewAt(zoom, origin.x, origin.y, main);
                s.overlays = {true, true, true, true};
                s.selectedColour = colourFromRgb(1, 2, 3);
                // Zoom 1 gives the vertex grid, zoom 2 the position grid, and zooms 4 and 16 give
                // none.
                s.gridFlags = std::uint8_t(zoom % 4);
                MapView view;
                view.refresh(layers, s);
                view.rebuildGrids(s);
                Image frame;
                view.render(frame, s, {}, {});
                const Image want = referenceFrame(view, s);
                const auto [got, expected] = std::mismatch(frame.pixels().begin(), frame.pixels().end(),
                                                           want.pixels().begin(), want.pixels().end());
                const auto i = got - frame.pixels().begin();
                // The message reads *got and *expected only when the assertion fails, so the end
                // iterator of a matching frame is not dereferenced.
                ASSERT_TRUE(got == frame.pixels().end())
                    << "zoom " << zoom << " origin " << origin.x << "," << origin.y << " first difference at "
                    << i % viewSize << "," << i / viewSize << ": " << *got << " for " << *expected;
            }
        }
    }
}

TEST(MapViewRefresh, OnlyTheVisibleRectangleIsPreparedAndNothingWithoutAMap)
{
    const campaign::MapLayers big = fixture::makeLayers(400, 400);
    MapView view;
    view.refresh(big, viewAt(1, 100, 100));
    // The prepared width is the view's 512 pixels plus a margin of 4 vertices, far below the 801
    // of the whole climates picture. At zoom 16 it is 512 / 16 + 4 = 36 vertices of 16 pixels, or
    // 18 tiles of 32.
    EXPECT_EQ(view.layerImage(LayerIndex::Climates).width(), 516);
    EXPECT_EQ(view.layerImage(LayerIndex::Characters).height(), 516);
    view.refresh(big, viewAt(16, 300, 300));
    EXPECT_EQ(view.layerImage(LayerIndex::Heights).width(), 36 * 16);
    EXPECT_EQ(view.layerImage(LayerIndex::Regions).width(), 18 * 32);
    EXPECT_TRUE(view.outline().empty()) << "no region selected";

    // The same view is refreshed again, so pictures left from the big map would show up here.
    view.refresh(campaign::MapLayers{}, viewAt(2, 0, 0));
    for (int i = 0; i < campaign::layerCount; ++i)
        EXPECT_TRUE(view.layerImage(LayerIndex(i)).empty());
    // A frame of the wrong size must be resized by render. The selection and the overlays are on
    // though their pictures are empty, and the result must still be plain background.
    Image frame(3, 3);
    EditorState s = viewAt(2, 0, 0);
    s.selectedColour = 5;
    s.overlays = {true, true, true, true};
    view.render(frame, s, {}, {});
    ASSERT_EQ(frame.width(), viewSize);
    EXPECT_EQ(shown(frame, 256, 256), background);
}

} // namespace
} // namespace editor

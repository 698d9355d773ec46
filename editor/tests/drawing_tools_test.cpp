// The drawing tools on the layer pictures, the legends and the height slider.
#include "editor/drawing_tools.h"
#include "editor/editor_session.h"
#include "editor/texts.h"
#include "direct_change.h"

#include "map_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

namespace editor {
namespace {

using fixture::Direct;

using campaign::Colour;
using campaign::colourFromRgb;
using campaign::LayerIndex;

// Exercises the legend, the height slider, the pencil, its strokes, the fill and the picker on
// small campaigns held in memory. A test puts a position and a tool colour into the editor state,
// runs a tool, and compares the layers with a copy taken before, so stray pixels show as well as
// missing ones. Tools read one of two positions, tile or vertex, depending on the layer's grid.
// Most calls write straight to the campaign; the test of whole strokes goes through an
// EditorSession, where joining and undo can be seen.
TEST(DrawingLegend, EachDrawingLayerHasItsEntriesAndTheFirstSetsTheToolColour)
{
    struct Case {
        LayerIndex layer;
        std::size_t count;
        const char* first;
        Colour firstColour;
        const char* last;
        Colour lastColour;
    };
    // The regions layer's 5 entries are the four waters and the single region made below, whose
    // colour must therefore come last.
    const Case cases[] = {
        {LayerIndex::Climates, 10, "Alpin", colourFromRgb(57, 181, 74), "Tropical", colourFromRgb(0, 166, 81)},
        {LayerIndex::GroundTypes, 15, "Fertilité basse", colourFromRgb(0, 128, 128), "Infranchissable",
         colourFromRgb(64, 64, 64)},
        {LayerIndex::Regions, 5, "Mer", colourFromRgb(41, 140, 233), "Région", colourFromRgb(90, 20, 30)},
        {LayerIndex::Features, 7, "Rivière", colourFromRgb(0, 0, 255), "(Effacer)", colourFromRgb(0, 0, 0)},
    };
    campaign::CampaignData data;
    campaign::Region r;
    r.colour = colourFromRgb(90, 20, 30);
    data.regions = {r};
    for (const Case& c : cases) {
        EditorState s;
        // A value that is none of the expected first colours, so a fillLegend that forgot to set
        // the tool colour would be caught.
        s.toolColour = 12345;
        const Legend legend = fillLegend(c.layer, data, s);
        // Stops the test on a wrong count, since front() and back() on an empty list would be
        // undefined.
        ASSERT_EQ(legend.entries.size(), c.count) << "layer " << int(c.layer);
        EXPECT_FALSE(legend.slider);
        EXPECT_EQ(legend.selected, 0);
        EXPECT_EQ(legend.entries.front().name, c.first);
        EXPECT_EQ(legend.entries.front().colour, c.firstColour);
        EXPECT_EQ(legend.entries.back().name, c.last);
        EXPECT_EQ(legend.entries.back().colour, c.lastColour);
        EXPECT_EQ(s.toolColour, c.firstColour);
    }

    EditorState s;
    const Legend regions = fillLegend(LayerIndex::Regions, data, s);
    const char* waters[] = {"Mer", "Lac", "Mer caspienne", "Mer rouge"};
    const Colour waterColours[] = {colourFromRgb(41, 140, 233), colourFromRgb(41, 141, 237),
                                   colourFromRgb(41, 141, 243), colourFromRgb(41, 140, 235)};
    // These blues differ by a few units only, such as 233 and 235 in the last component, so each
    // is compared exactly and in its place.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(regions.entries[i].name, waters[i]);
        EXPECT_EQ(regions.entries[i].colour, waterColours[i]);
    }
    // With no region in the campaign the last entry is still there, but has no colour to borrow.
    EXPECT_EQ(fillLegend(LayerIndex::Regions, campaign::CampaignData{}, s).entries.back().colour, 0)
        << "black without any region";

    // "Hauteurs": the slider at 100 in place of the list, height 0.
    s.toolColour = 12345;
    const Legend heights = fillLegend(LayerIndex::Heights, data, s);
    EXPECT_TRUE(heights.slider);
    EXPECT_TRUE(heights.entries.empty());
    EXPECT_EQ(heights.sliderValue, 100);
    EXPECT_EQ(s.toolColour, colourFromRgb(0, 0, 0));
    EXPECT_FALSE(fillLegend(LayerIndex::Climates, data, s).slider) << "and back to the list";
}

TEST(DrawingLegend, HeightSliderColoursAndBack)
{
    struct Case {
        int value;
        Colour colour;
    };
    // The slider value is the height plus 100. Below 100 the colour is a pure blue of 156 plus the
    // value, so 99 gives 255; from 100 on it is a grey of the value less 100, so 130 gives 30.
    const Case cases[] = {
        {0, colourFromRgb(0, 0, 156)},        // height -100
        {99, colourFromRgb(0, 0, 255)},       // -1, the last under water
        {100, colourFromRgb(0, 0, 0)},        // 0
        {130, colourFromRgb(30, 30, 30)},
        {355, colourFromRgb(255, 255, 255)},  // 255
    };
    for (const Case& c : cases) {
        EXPECT_EQ(heightSliderColour(c.value), c.colour) << c.value;
        EXPECT_EQ(heightSliderValue(c.colour), c.value) << c.value;
    }
    // All 356 positions must survive the way to a colour and back, which also proves that no two
    // of them share a colour.
    for (int t = 0; t <= 355; ++t)
        ASSERT_EQ(heightSliderValue(heightSliderColour(t)), t);
    // 200 less 156 is 44. A blue of 100 would give -56, which is held at 0.
    EXPECT_EQ(heightSliderValue(colourFromRgb(0, 0, 200)), 44);
    EXPECT_EQ(heightSliderValue(colourFromRgb(0, 0, 100)), 0) << "a blue the slider cannot show stops at its end";
    // Values past either end are held at that end, so no colour outside the scale is made.
    EXPECT_EQ(heightSliderColour(-5), heightSliderColour(0));
    EXPECT_EQ(heightSliderColour(400), heightSliderColour(355));
}

// A map of 8 by 6 tiles, whose vertex pictures are 17 by 13. The vertex position (11, 9) does not
// even exist on a tile picture.
struct ToolFixture {
    campaign::CampaignData data;
    EditorState state;
    ToolFixture()
    {
        data.layers = fixture::makeLayers(8, 6);
        // Different positions on the two grids, so a tool that reads the wrong one shows.
        state.hoverVertexX = 11;
        state.hoverVertexY = 9;
        state.hoverTileX = 2;
        state.hoverTileY = 1;
        state.toolColour = colourFromRgb(200, 100, 50);
    }
};

TEST(DrawingTools, PencilWritesOnePixelOnTheGridOfItsLayer)
{
    // Relies on the five drawing layers having the indices 0 to 4; the overlay is tried on its own
    // further down.
    for (int i = 0; i <= 4; ++i) {
        const LayerIndex layer = LayerIndex(i);
        ToolFixture f;
        const campaign::MapLayers before = f.data.layers;
        ASSERT_TRUE(applyPencil(Direct(f.data, f.state), layer)) << "layer " << i;
        const Point at = isTileLayer(layer) ? Point{2, 1} : Point{11, 9};
        EXPECT_EQ(f.data.layers.colourAt(layer, at.x, at.y), f.state.toolColour);
        // Puts the one expected pixel back, after which all layers together must equal the copy.
        // Any other pixel written, on any layer, would break that.
        f.data.layers[layer].setPixel(at.x, at.y, before[layer].pixel(at.x, at.y));
        EXPECT_EQ(f.data.layers, before) << "only that pixel changed, layer " << i;

        // The pixel was just restored, so the tool colour has to be laid there again before the
        // pencil can find nothing to do.
        fixture::setColour(f.data.layers, layer, at.x, at.y, f.state.toolColour);
        EXPECT_FALSE(applyPencil(Direct(f.data, f.state), layer)) << "the same colour again changes nothing";
    }
    ToolFixture f;
    // Columns run from 0 to 7, so 8 is the first one outside; the vertex row -1 below tries the
    // opposite side.
    f.state.hoverTileX = 8; // the tile pictures are 8 wide
    const campaign::MapLayers before = f.data.layers;
    EXPECT_FALSE(applyPencil(Direct(f.data, f.state), LayerIndex::Regions));
    EXPECT_FALSE(applyPencil(Direct(f.data, f.state), LayerIndex::SettlementsAndPorts)) << "not a drawing layer";
    f.state.hoverVertexY = -1;
    EXPECT_FALSE(applyPencil(Direct(f.data, f.state), LayerIndex::Heights));
    EXPECT_EQ(f.data.layers, before);
}

// The pixels of `layer` that differ from `before`.
std::set<std::pair<int, int>> changedPixels(const campaign::MapLayers& now, const campaign::MapLayers& before,
                                            LayerIndex layer)
{
    // Both copies must have the same size, as `before` is read at every position of `now`. Pixels
    // painted again in their old colour do not appear.
    std::set<std::pair<int, int>> changed;
    for (int y = 0; y < now[layer].height(); ++y)
        for (int x = 0; x < now[layer].width(); ++x)
            if (now[layer].pixel(x, y) != before[layer].pixel(x, y))
                changed.insert({x, y});
    return changed;
}

TEST(DrawingTools, EachTurnOfAStrokePaintsTheLineFromWhereTheTurnBeforeLeftThePencil)
{
    struct Case {
        Point from, to;
        const char* what;
    };
    // On the climates layer, 17 × 13 vertex pixels.
    const Case cases[] = {
        {{0, 6}, {16, 6}, "across the layer"},
        {{16, 6}, {0, 6}, "back"},
        {{8, 0}, {8, 12}, "up"},
        {{1, 11}, {11, 1}, "a diagonal"},
        {{0, 0}, {16, 5}, "shallow, with halfway points"},
        {{10, 12}, {6, 0}, "steep, down and left"},
        {{3, 9}, {16, 2}, "down and right"},
        {{5, 5}, {5, 5}, "no move"},
        {{-6, 4}, {4, 9}, "in from off the layer"},
        {{4, 8}, {30, 30}, "out off the layer"},
    };
    for (const Case& c : cases) {
        ToolFixture f;
        const campaign::MapLayers before = f.data.layers;
        // A new stroke for each case: its first turn has no earlier position and paints `from`
        // alone, and the second draws the line to `to`.
        PencilStroke stroke;
        for (Point at : {c.from, c.to}) {
            f.state.hoverVertexX = at.x;
            f.state.hoverVertexY = at.y;
            stroke.paint(Direct(f.data, f.state), LayerIndex::Climates);
        }
        const auto changed = changedPixels(f.data.layers, before, LayerIndex::Climates);
        // The reference: along the longer axis, one pixel at each step, within half a pixel of
        // the true line across it; none of the cases has a halfway point at the layer's edge.
        const bool alongX = std::abs(c.to.x - c.from.x) >= std::abs(c.to.y - c.from.y);
        const auto major = [&](Point p) { return alongX ? p.x : p.y; };
        const auto minor = [&](Point p) { return alongX ? p.y : p.x; };
        // Both keep their sign, so lines running left or down use the same formula; only the size
        // of the span is compared.
        const int span = major(c.to) - major(c.from), rise = minor(c.to) - minor(c.from);
        const int step = span < 0 ? -1 : 1;
        std::size_t expected = 0;
        for (int t = major(c.from);; t += step) {
            std::set<std::pair<int, int>> near, onLayer, paintedHere;
            // The cases' coordinates lie between -6 and 30, so this range holds every pixel a line
            // could pass, with room to spare.
            for (int m = -40; m <= 40; ++m) {
                // |m - true minor at t| <= 1/2, in whole numbers.
                const long long offset = (long long)(m - minor(c.from)) * span - (long long)(t - major(c.from)) * rise;
                // A span of 0 means no move at all. The offset would then be 0 for every m and
                // accept them all, so only the starting pixel is allowed.
                if (span == 0 ? m != minor(c.from) : 2 * std::llabs(offset) > std::abs(span))
                    continue;
                const std::pair<int, int> p = alongX ? std::pair{t, m} : std::pair{m, t};
                near.insert(p);
                if (f.data.layers[LayerIndex::Climates].contains(p.first, p.second))
                    onLayer.insert(p);
                if (changed.count(p))
                    paintedHere.insert(p);
            }
            // Exactly one pixel per step, even where two are allowed, and none where the line runs
            // outside the layer.
            EXPECT_EQ(paintedHere.size(), onLayer.empty() ? 0u : 1u) << c.what << " at " << t;
            expected += paintedHere.size();
            // Tested after the body, so the end point is checked too and a stroke without a move
            // still gets its one step.
            if (t == major(c.to))
                break;
        }
        // Every pixel counted so far lies on the line, so a larger total means something was
        // painted beside it.
        EXPECT_EQ(changed.size(), expected) << c.what << ": pixels off the line";
    }
}

TEST(DrawingTools, AStrokeGoesOnFromTurnToTurnAndIsOneEditFromPressToRelease)
{
    EditorSession session;
    // Only the campaign is taken from the fixture. The session has its own state, which is why the
    // tool colour is set again.
    session.setCampaign(ToolFixture().data);
    session.state.toolColour = colourFromRgb(200, 100, 50);
    const campaign::MapLayers loaded = session.data().layers;
    PencilStroke stroke;
    using Pixels = std::set<std::pair<int, int>>;
    // One turn of the mouse: sets the same position on both grids, paints, and returns what this
    // turn alone changed.
    const auto turn = [&](LayerIndex layer, int x, int y) {
        session.state.hoverVertexX = session.state.hoverTileX = x;
        session.state.hoverVertexY = session.state.hoverTileY = y;
        const campaign::MapLayers before = session.data().layers;
        session.apply(texts::strokeEdit, [&](Change& c) { stroke.paint(c, layer); }, EditorSession::Joining::Stroke);
        return changedPixels(session.data().layers, before, layer);
    };
    EXPECT_EQ(turn(LayerIndex::Climates, 2, 2), (Pixels{{2, 2}}));
    // (2, 2) is missing because the turn before had already given it the tool colour.
    EXPECT_EQ(turn(LayerIndex::Climates, 2, 5), (Pixels{{2, 3}, {2, 4}, {2, 5}}));
    EXPECT_EQ(turn(LayerIndex::Climates, 5, 5), (Pixels{{3, 5}, {4, 5}, {5, 5}})) << "from the turn before";
    EXPECT_EQ(turn(LayerIndex::Regions, 1, 1), (Pixels{{1, 1}})) << "no line from another layer's grid";
    // Four turns on two layers count as one step, since nothing ended the stroke between them; a
    // single undo must restore both pictures.
    EXPECT_EQ(session.undoCount(), 1u);
    session.undo();
    EXPECT_EQ(session.data().layers, loaded) << "the stroke is taken back whole";

    // After the release the next press starts where it is.
    stroke.end();
    // Two things end at a release: the stroke forgets its last position, and the session stops
    // joining edits. Without the first, a line would run from (1, 1) to the next press.
    session.endStroke();
    EXPECT_EQ(turn(LayerIndex::Regions, 6, 4), (Pixels{{6, 4}}));
    // The undo took the first stroke off the count, so the 1 is the new stroke alone.
    EXPECT_EQ(session.undoCount(), 1u);
}

TEST(DrawingTools, FillReplacesTheFourConnectedAreaOfTheStartColour)
{
    for (LayerIndex layer : {LayerIndex::GroundTypes, LayerIndex::Features}) {
        ToolFixture f;
        platform::Image& image = f.data.layers[layer];
        const Colour sea = colourFromRgb(64, 0, 0), land = colourFromRgb(0, 128, 0);
        image.fill(campaign::pixelFromColour(land));
        // A sea on columns 0..2 below row 3, and one pixel of the same colour touching it only
        // by a corner.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                fixture::setColour(f.data.layers, layer, x, y, sea);
        fixture::setColour(f.data.layers, layer, 3, 3, sea);
        // Both grids get the same start, (1, 2), so the test need not know which of them the layer
        // uses.
        f.state.hoverVertexX = f.state.hoverTileX = 1;
        f.state.hoverVertexY = f.state.hoverTileY = 2;
        ASSERT_TRUE(applyFill(Direct(f.data, f.state), layer));
        EXPECT_EQ(f.data.layers.colourAt(layer, 0, 0), f.state.toolColour);
        EXPECT_EQ(f.data.layers.colourAt(layer, 2, 2), f.state.toolColour);
        EXPECT_EQ(f.data.layers.colourAt(layer, 3, 3), sea) << "diagonal neighbours are not joined";
        EXPECT_EQ(f.data.layers.colourAt(layer, 3, 0), land);

        // The start pixel now has the tool colour. The fill must report no change and leave the
        // picture alone instead of replacing a colour by itself.
        const campaign::MapLayers filled = f.data.layers;
        EXPECT_FALSE(applyFill(Direct(f.data, f.state), layer)) << "a fill on the tool colour changes nothing";
        EXPECT_EQ(f.data.layers, filled);
    }
}

TEST(DrawingTools, PickerTakesTheColourAndShowsItOnTheSliderOrTheLegend)
{
    ToolFixture f;
    Legend legend = fillLegend(LayerIndex::Heights, f.data, f.state);
    // The two halves of the scale: a blue under water, where 200 less 156 is 44, and a grey on
    // land, where 30 plus 100 is 130.
    for (auto [colour, value] : {std::pair{colourFromRgb(0, 0, 200), 44}, {colourFromRgb(30, 30, 30), 130}}) {
        fixture::setColour(f.data.layers, LayerIndex::Heights, 11, 9, colour);
        ASSERT_TRUE(applyPicker(f.data.layers, LayerIndex::Heights, f.state, legend));
        EXPECT_EQ(f.state.toolColour, colour);
        EXPECT_EQ(legend.sliderValue, value);
    }

    legend = fillLegend(LayerIndex::GroundTypes, f.data, f.state);
    fixture::setColour(f.data.layers, LayerIndex::GroundTypes, 11, 9, colourFromRgb(0, 128, 0));
    applyPicker(f.data.layers, LayerIndex::GroundTypes, f.state, legend);
    EXPECT_EQ(legend.selected, 8); // "Forêts éparses"
    // The tool must paint exactly what was picked, even if the legend has no name for it. The list
    // then falls back to its last row, 14 of 0 to 14.
    const Colour odd = colourFromRgb(1, 2, 3);
    fixture::setColour(f.data.layers, LayerIndex::GroundTypes, 11, 9, odd);
    applyPicker(f.data.layers, LayerIndex::GroundTypes, f.state, legend);
    EXPECT_EQ(f.state.toolColour, odd) << "a colour outside the legend is kept exactly";
    EXPECT_EQ(legend.selected, 14) << "and the last entry is shown";

    // The first entry of a colour wins; the regions layer is read on the tile grid.
    legend.entries = {{"a", 5}, {"b", 7}, {"c", 7}, {"d", 9}};
    // The colour 7 stands at rows 1 and 2, and row 1 must win. It is set at tile (2, 1), not at
    // the vertex position the picks above used.
    fixture::setColour(f.data.layers, LayerIndex::Regions, 2, 1, 7);
    applyPicker(f.data.layers, LayerIndex::Regions, f.state, legend);
    EXPECT_EQ(legend.selected, 1);
    EXPECT_EQ(f.state.toolColour, 7);

    // Rows run from 0 to 5, so 6 is just outside. A failed pick must leave both the tool colour
    // and the legend's row from the pick before.
    f.state.hoverTileY = 6;
    EXPECT_FALSE(applyPicker(f.data.layers, LayerIndex::Regions, f.state, legend)) << "outside the picture";
    EXPECT_EQ(f.state.toolColour, 7);
    EXPECT_EQ(legend.selected, 1);
}

} // namespace
} // namespace editor

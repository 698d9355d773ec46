// The status bar texts about what lies under the mouse.
#include "editor/hover_info.h"
#include "editor/view_geometry.h"

#include "map_fixture.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

using campaign::colourFromRgb;
using campaign::LayerIndex;

// A small campaign with one named region, plus the state holding the mouse position. hoverTexts()
// reads both, so a test sets up a pixel and a position and looks at the text.
struct HoverFixture {
    campaign::CampaignData data;
    EditorState state;

    HoverFixture()
    {
        // 8 by 6 tiles. The vertex pictures are larger, 17 wide, so a position can be valid on one
        // grid and outside the other.
        data.layers = fixture::makeLayers(8, 6);
        campaign::Region r;
        r.colour = colourFromRgb(90, 20, 30);
        r.displayName = "Valmorre";
        data.regions.push_back(r);
    }
    // Paints `c` on `layer` under the hover position of that layer's grid.
    HoverFixture& at(LayerIndex layer, campaign::Colour c, int x = 3, int y = 2)
    {
        // Only the hover position of the layer's own grid is set; the other one keeps its former
        // value.
        if (isTileLayer(layer)) {
            state.hoverTileX = x;
            state.hoverTileY = y;
        } else {
            state.hoverVertexX = x;
            state.hoverVertexY = y;
        }
        fixture::setColour(data.layers, layer, x, y, c);
        // The first four layers can be the main one. Painting an overlay, such as the resources,
        // leaves the main layer as it was.
        state.mainLayer = int(layer) <= 3 ? layer : state.mainLayer;
        return *this;
    }
    std::string layerText() const { return hoverTexts(data, state).layer; }
};

TEST(HoverInfo, PositionFieldsGiveBothGridsInDecimal)
{
    HoverFixture f;
    // Both positions lie outside the pictures, yet they are still written out; only the texts that
    // need a pixel are empty.
    f.state.hoverTileX = -2;
    f.state.hoverTileY = 517;
    f.state.hoverVertexX = 0;
    f.state.hoverVertexY = -1034;
    const HoverTexts t = hoverTexts(f.data, f.state);
    EXPECT_EQ(t.position, "Position : -2, 517");
    EXPECT_EQ(t.vertex, "Vertex : 0, -1034");
    EXPECT_EQ(t.layer, "") << "outside the regions picture the field is cleared";
    EXPECT_EQ(t.thing, "");
}

TEST(HoverInfo, TheMainLayerNamesItsColourClearsOutsideAndGivesAnUnnamedColourByItsComponents)
{
    struct Case {
        LayerIndex layer;
        campaign::Colour colour;
        const char* text;
    };
    // Heights are read from the components: equal ones give the height itself, 30 for (30, 30,
    // 30), while blue alone is a depth, 200 - 256 = -56. The colours one step away from a sea, a
    // ground type or the region check that a match must be exact, never nearest.
    const Case cases[] = {
        {LayerIndex::Climates, colourFromRgb(57, 181, 74), "Climat : Alpin"},
        {LayerIndex::Climates, colourFromRgb(0, 166, 81), "Climat : Tropical"},
        {LayerIndex::Climates, colourFromRgb(1, 2, 3), "Climat : ? (1, 2, 3)"},
        {LayerIndex::Climates, colourFromRgb(0, 0, 249), "Climat : ? (0, 0, 249)"},
        {LayerIndex::GroundTypes, colourFromRgb(0, 0, 0), "Terrain : Désert"},
        {LayerIndex::GroundTypes, colourFromRgb(64, 64, 64), "Terrain : Infranchissable"},
        {LayerIndex::GroundTypes, colourFromRgb(64, 64, 65), "Terrain : ? (64, 64, 65)"},
        {LayerIndex::Heights, colourFromRgb(30, 30, 30), "Hauteur : 30"},
        {LayerIndex::Heights, colourFromRgb(0, 0, 200), "Hauteur : -56"},
        {LayerIndex::Heights, colourFromRgb(0, 0, 0), "Hauteur : 0"},
        {LayerIndex::Regions, colourFromRgb(90, 20, 30), "Région : Valmorre"},
        {LayerIndex::Regions, colourFromRgb(41, 140, 233), "Région : Mer"},
        {LayerIndex::Regions, colourFromRgb(41, 140, 235), "Région : Mer rouge"},
        {LayerIndex::Regions, colourFromRgb(41, 141, 237), "Région : Lac"},
        {LayerIndex::Regions, colourFromRgb(41, 141, 243), "Région : Mer caspienne"},
        {LayerIndex::Regions, colourFromRgb(41, 140, 234), "Région : ? (41, 140, 234)"}, // next to a sea
        {LayerIndex::Regions, colourFromRgb(90, 20, 31), "Région : ? (90, 20, 31)"},     // next to the region
        {LayerIndex::Regions, colourFromRgb(255, 255, 255), "Région : ? (255, 255, 255)"}, // a port
    };
    for (const Case& c : cases) {
        // A new fixture for each case, so that neither a painted pixel nor the main layer is left
        // over from the one before.
        HoverFixture f;
        f.at(c.layer, c.colour);
        EXPECT_EQ(f.layerText(), c.text) << "layer " << int(c.layer) << " colour " << c.colour;
    }

    // Each layer is read on its own grid: the tile position means nothing to the climates.
    HoverFixture f;
    f.at(LayerIndex::Climates, colourFromRgb(57, 181, 74));
    // Far outside the 8 tiles, while the vertex position still points at the painted pixel.
    f.state.hoverTileX = 100;
    EXPECT_EQ(f.layerText(), "Climat : Alpin");
    for (LayerIndex layer : {LayerIndex::Climates, LayerIndex::GroundTypes, LayerIndex::Heights}) {
        f.state.mainLayer = layer;
        // The last valid column is 16, so this is the first one outside.
        f.state.hoverVertexX = 17; // the vertex pictures are 17 wide
        EXPECT_EQ(f.layerText(), "") << "layer " << int(layer);
        // Back inside horizontally, so the negative row alone has to empty the text.
        f.state.hoverVertexX = 3;
        f.state.hoverVertexY = -1;
        EXPECT_EQ(f.layerText(), "") << "layer " << int(layer);
        // Restored for the next layer, whose first check must fail on the column only.
        f.state.hoverVertexY = 2;
    }
}

TEST(HoverInfo, TheCharacterOnATileWinsOverTheResourceThere)
{
    HoverFixture f;
    f.at(LayerIndex::Resources, campaign::overlayResourceColour, 5, 4);
    fixture::setColour(f.data.layers, LayerIndex::Characters, 5, 4, campaign::overlayCharacterColour);
    // Two resources share the tile; the first in the list, fer, is the one shown.
    f.data.resources = {{1, 1, "ble"}, {5, 4, "fer"}, {5, 4, "sel"}};
    campaign::Character record;
    // A record stands on the same tile and comes first in the list, so it would be named if
    // records were not skipped.
    record.isRecord = 1;
    record.x = 5;
    record.y = 4;
    record.name = "Absent";
    campaign::Character general;
    general.type = 1;
    general.x = 5;
    general.y = 4;
    general.name = "Aldric";
    general.faction = "velmar";
    general.unitCount = 1;
    // A second character on the tile, after the general: the first one that is not a record wins.
    campaign::Character second = general;
    second.name = "Second";
    f.data.characters = {record, general, second};

    EXPECT_EQ(hoverTexts(f.data, f.state).thing, "") << "unchecked overlays say nothing";
    f.state.overlays[2] = true; // "Ressources"
    EXPECT_EQ(hoverTexts(f.data, f.state).thing, "Ressource : fer");
    f.state.overlays[3] = true; // "Personnages"
    // The resource overlay is still checked, so this shows the character taking precedence and not
    // just being the only choice.
    EXPECT_EQ(hoverTexts(f.data, f.state).thing, "Capitaine : Aldric, 1 unité (velmar)");

    struct Case {
        int type, units;
        const char* text;
    };
    // The unit count appears for the general, the captain and the admiral but not for the diplomat
    // or the inquisitor, even with 5 units. The plural starts at 2: 0 and 1 both give « unité ».
    const Case cases[] = {
        {0, 0, "Général : Aldric, 0 unité (velmar)"},
        {2, 2, "Amiral : Aldric, 2 unités (velmar)"},
        {3, 5, "Diplomate : Aldric (velmar)"},
        {11, 0, "Inquisiteur : Aldric (velmar)"},
    };
    for (const Case& c : cases) {
        // Index 1 is the general; index 0 is the record, which is never shown.
        f.data.characters[1].type = std::int8_t(c.type);
        f.data.characters[1].unitCount = std::int8_t(c.units);
        EXPECT_EQ(hoverTexts(f.data, f.state).thing, c.text);
    }

    // The overlay pixel decides, not the list: a marker erased from the overlay shows nothing.
    fixture::setColour(f.data.layers, LayerIndex::Characters, 5, 4, campaign::overlayBackground);
    // Both markers have to go: with the character's alone erased, the resource below would be
    // shown again.
    fixture::setColour(f.data.layers, LayerIndex::Resources, 5, 4, campaign::overlayBackground);
    EXPECT_EQ(hoverTexts(f.data, f.state).thing, "");
}

} // namespace
} // namespace editor

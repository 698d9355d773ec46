// The drawing tools: legends, the height slider's colours, pencil, fill and picker.
#include "drawing_tools.h"

#include "sea_names.h"

#include "platform/image.h"

#include <algorithm>
#include <array>

namespace editor {

using campaign::Colour;
using campaign::colourFromRgb;
using campaign::LayerIndex;

namespace {

// The 256 greys from 0 to 255 sit above sea level at 100, so the last value is 100 + 255 = 355.
constexpr int sliderMax = 355;
constexpr int sliderSeaLevel = 100; // the value of height 0

template <std::size_t N>
void addEntries(Legend& legend, const std::array<campaign::NamedColour, N>& table)
{
    for (const auto& e : table)
        legend.entries.push_back({std::string(e.name), e.colour});
}

// The region the "Région" entry paints with: the selected one when there is one, else the first.
Colour regionEntryColour(const campaign::CampaignData& data, const EditorState& state)
{
    // The selection may name a colour that no region has; the first region then stands in, and
    // black when there are no regions at all.
    for (const campaign::Region& r : data.regions)
        if (r.colour == state.selectedColour)
            return r.colour;
    return data.regions.empty() ? colourFromRgb(0, 0, 0) : data.regions.front().colour;
}

// A range test on the enum's numbers: it holds only while the drawing layers are numbered from 0
// up to Features without a gap.
bool isDrawingLayer(LayerIndex layer) { return int(layer) >= 0 && int(layer) <= int(LayerIndex::Features); }

// Where the mouse is on the layer's grid, on the layer or off it.
Point gridPosition(LayerIndex drawingLayer, const EditorState& state)
{
    // No bounds test here: PencilStroke needs positions off the layer too, while toolPosition adds
    // the test for the other tools.
    return isTileLayer(drawingLayer) ? Point{state.hoverTileX, state.hoverTileY}
                                     : Point{state.hoverVertexX, state.hoverVertexY};
}

} // namespace

// Besides building the legend, this overwrites the tool colour, so a colour picked earlier is
// lost. A layer that is not drawn on leaves the tool colour alone and gets an empty legend with
// nothing selected.
Legend fillLegend(LayerIndex drawingLayer, const campaign::CampaignData& data, EditorState& state)
{
    Legend legend;
    switch (drawingLayer) {
    case LayerIndex::Climates: addEntries(legend, campaign::ClimateTable); break;
    case LayerIndex::GroundTypes: addEntries(legend, campaign::GroundTypeTable); break;
    case LayerIndex::Heights:
        legend.slider = true;
        legend.sliderValue = sliderSeaLevel;
        state.toolColour = heightSliderColour(sliderSeaLevel);
        return legend;
    case LayerIndex::Regions:
        // "Région" must stay the last entry: applyPicker falls back to the last one when a colour
        // matches none, which is how an unselected region's colour ends up there.
        addEntries(legend, seaNames);
        legend.entries.push_back({"Région", regionEntryColour(data, state)});
        break;
    case LayerIndex::Features: addEntries(legend, campaign::FeatureTable); break;
    default: return legend; // not a drawing layer: nothing to choose from
    }
    legend.selected = 0;
    state.toolColour = legend.entries.front().colour;
    return legend;
}

// Below sea level the colour is a pure blue, from 156 at value 0 to 255 at value 99; from 100 up
// it is a grey, from black to white at 355. Values out of range are clamped.
Colour heightSliderColour(int value)
{
    const int t = std::clamp(value, 0, sliderMax);
    if (t < sliderSeaLevel)
        return colourFromRgb(0, 0, t + 156);
    const int v = t - sliderSeaLevel;
    return colourFromRgb(v, v, v);
}

int heightSliderValue(Colour colour)
{
    const int blue = campaign::blueOf(colour);
    // Equal red and blue mean a grey, since the slider's sea colours have red 0 and blue of at
    // least 156. Grey 50 gives 150 and blue 200 gives 44; blue 10 without red gives −146, which
    // the clamp takes to 0. Green is not looked at.
    const int value = campaign::redOf(colour) == blue ? blue + 100 : blue - 156;
    // A colour the slider cannot make (not grey, blue below 156) goes to the nearest end, as the
    // slider itself would take it.
    return std::clamp(value, 0, sliderMax);
}

std::optional<Point> toolPosition(const campaign::MapLayers& layers, LayerIndex drawingLayer, const EditorState& state)
{
    // The layer is tested before it serves as an index into `layers`.
    if (!isDrawingLayer(drawingLayer))
        return std::nullopt;
    const Point at = gridPosition(drawingLayer, state);
    if (!layers[drawingLayer].contains(at.x, at.y))
        return std::nullopt;
    return at;
}

namespace {

// Where a tool would change a pixel: the tool position, unless it has the tool colour already.
std::optional<Point> paintablePosition(const Change& change, LayerIndex drawingLayer)
{
    const campaign::MapLayers& layers = change.data().layers;
    const std::optional<Point> at = toolPosition(layers, drawingLayer, change.state());
    // A pixel that already has the tool colour counts as no position, so applyFill neither starts
    // a fill there nor reports a change.
    if (!at || layers.colourAt(drawingLayer, at->x, at->y) == change.state().toolColour)
        return std::nullopt;
    return at;
}

} // namespace

// A fresh stroke has no previous mark, so its line is the single pixel at the tool position.
bool applyPencil(Change& change, LayerIndex drawingLayer) { return PencilStroke().paint(change, drawingLayer); }

bool PencilStroke::paint(Change& change, LayerIndex drawingLayer)
{
    if (!isDrawingLayer(drawingLayer))
        return false;
    const Point to = gridPosition(drawingLayer, change.state());
    // On the first turn, or after a switch to another layer, the line starts and ends at the
    // current position.
    const Point from = last_ && last_->layer == drawingLayer ? last_->at : to;
    // The mark moves even when the position is off the layer or nothing gets painted, so that a
    // line coming back in starts from where the mouse really was.
    last_ = Mark{drawingLayer, to};
    const campaign::MapLayers& layers = change.data().layers;
    const Colour colour = change.state().toolColour;
    bool changed = false;
    platform::forEachLinePixel(from.x, from.y, to.x, to.y, [&](int x, int y) {
        // Either end may lie outside, so the bounds are tested pixel by pixel. Skipping pixels
        // that have the colour already keeps them out of the edit and keeps `changed` true to its
        // name.
        if (layers[drawingLayer].contains(x, y) && layers.colourAt(drawingLayer, x, y) != colour) {
            change.setPixel(drawingLayer, x, y, colour);
            changed = true;
        }
    });
    return changed;
}

bool applyFill(Change& change, LayerIndex drawingLayer)
{
    const std::optional<Point> at = paintablePosition(change, drawingLayer);
    if (at)
        change.fill(drawingLayer, at->x, at->y, change.state().toolColour);
    return at.has_value();
}

bool applyPicker(const campaign::MapLayers& layers, LayerIndex drawingLayer, EditorState& state, Legend& legend)
{
    const std::optional<Point> at = toolPosition(layers, drawingLayer, state);
    if (!at)
        return false;
    state.toolColour = layers.colourAt(drawingLayer, at->x, at->y);
    // Heights have a slider and no entries, so the search below would have nothing to find.
    if (drawingLayer == LayerIndex::Heights) {
        legend.sliderValue = heightSliderValue(state.toolColour);
        return true;
    }
    const auto found = std::find_if(legend.entries.begin(), legend.entries.end(),
                                    [&](const LegendEntry& e) { return e.colour == state.toolColour; });
    // Without a match the last entry is shown, but the tool colour stays the picked one and may
    // differ from that entry's. An empty legend would give −1, nothing selected.
    legend.selected = found != legend.entries.end() ? int(found - legend.entries.begin())
                                                    : int(legend.entries.size()) - 1;
    return true;
}

} // namespace editor

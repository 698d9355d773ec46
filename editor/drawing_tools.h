// The drawing tools on the layer images: the legend of each drawing layer, the height slider's
// colours, and the pencil, the fill and the picker.
#pragma once

#include "edit.h"
#include "editor_state.h"
#include "view_geometry.h"

#include "campaign/campaign_data.h"

#include <optional>
#include <string>
#include <vector>

namespace editor {

struct LegendEntry {
    std::string name;
    campaign::Colour colour = 0;
};

// What the "Dessins :" frame shows for one drawing layer (0..4: climates, ground types, heights,
// regions, features).
struct Legend {
    bool slider = false;               // heights: the slider is shown, the legend list hidden
    std::vector<LegendEntry> entries;  // empty with the slider
    int selected = -1;                 // the entry shown as selected, -1 for none
    int sliderValue = 100;             // 0..355
};

// fillLegend: the legend of `drawingLayer` with its first entry selected (the slider at 100 for
// heights), and the tool colour it sets in `state`.
Legend fillLegend(campaign::LayerIndex drawingLayer, const campaign::CampaignData& data, EditorState& state);

// The height slider: value t (0..355) stands for the height t − 100; its colour, and back.
campaign::Colour heightSliderColour(int value);
int heightSliderValue(campaign::Colour colour);

// The pixel the tools work on for `drawingLayer`: hoverVertex for layers 0 to 2, hoverTile for 3
// and 4; nothing outside the layer image.
std::optional<Point> toolPosition(const campaign::MapLayers& layers, campaign::LayerIndex drawingLayer,
                                  const EditorState& state);

// Pencil and fill with the state's tool colour at the tool position; true when a pixel changed.
bool applyPencil(Change& change, campaign::LayerIndex drawingLayer);
bool applyFill(Change& change, campaign::LayerIndex drawingLayer);

// The pencil over the turns of one press of the button. The mouse crosses many pixels between two
// turns of a fast drag, so each turn paints the whole line from where the turn before left the
// pencil to the tool position, as far as it lies on the layer.
class PencilStroke {
public:
    // One turn; true when a pixel changed.
    bool paint(Change& change, campaign::LayerIndex drawingLayer);
    // The button was let go: the next turn starts a line of its own.
    void end() { last_.reset(); }

private:
    struct Mark {
        campaign::LayerIndex layer; // a line never joins the grids of two layers
        Point at;                   // on or off the layer: a line may come in from outside it
    };
    std::optional<Mark> last_;
};
// Picker: the tool colour becomes the colour under the tool position; the legend shows the first
// entry of that colour (the last entry when none has it), the slider the height's value.
// False when the position lies outside the layer.
bool applyPicker(const campaign::MapLayers& layers, campaign::LayerIndex drawingLayer, EditorState& state,
                 Legend& legend);

} // namespace editor

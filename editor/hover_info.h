// What the status bar says about the map under the mouse (showHoverInfo).
#pragma once

#include "editor_state.h"

#include "campaign/campaign_data.h"

#include <string>

namespace editor {

struct HoverTexts {
    std::string position; // field 0: "Position : x, y" (tile grid)
    std::string vertex;   // field 1: "Vertex : x, y"
    // Field 2, the main layer under the mouse: empty outside it. A colour that matches no entry
    // is named by its components, so the field never goes on naming the pixel before.
    std::string layer;
    std::string thing;    // field 3: the resource or character under the mouse, or empty
};

// For the hover positions already in `state`.
HoverTexts hoverTexts(const campaign::CampaignData& data, const EditorState& state);

} // namespace editor

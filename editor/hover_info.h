// What the status bar says about the map under the mouse (showHoverInfo).
#pragma once

#include "editor_state.h"

#include "campaign/campaign_data.h"

#include <optional>
#include <string>

namespace editor {

struct HoverTexts {
    std::string position; // field 0: "Position : x, y" (tile grid)
    std::string vertex;   // field 1: "Vertex : x, y"
    // Field 2, the main layer under the mouse: empty to clear it, nothing to leave it as it was
    // (a colour that matches no entry).
    std::optional<std::string> layer;
    std::string thing;    // field 3: the resource or character under the mouse, or empty
};

// For the hover positions already in `state`.
HoverTexts hoverTexts(const campaign::CampaignData& data, const EditorState& state);

} // namespace editor

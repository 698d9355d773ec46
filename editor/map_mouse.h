// The mouse rules of the map view that need no toolkit: where the view takes the mouse and where
// it gives it back, and what a pointer click on the regions layer selects.
#pragma once

#include "editor_state.h"
#include "view_geometry.h"

#include "campaign/campaign_data.h"

namespace editor {

// The view's top-left corner in the main window's client area.
inline constexpr Point mapViewCorner{10, 10};

// The view takes the mouse when the pointer lies within 11..521 of the client area both ways.
constexpr bool capturesMouseAt(Point client)
{
    return client.x >= 11 && client.x <= 521 && client.y >= 11 && client.y <= 521;
}
// The view's own mouse position for a position in the client area.
constexpr Point viewMouseAt(Point client) { return {client.x - mapViewCorner.x, client.y - mapViewCorner.y}; }
// It gives the mouse back in the edge band, outside 1..510 either way.
constexpr bool releasesMouseAt(Point viewMouse)
{
    return viewMouse.x < 1 || viewMouse.x > 510 || viewMouse.y < 1 || viewMouse.y > 510;
}

struct RegionClick {
    enum class Kind { Nothing, Select, Deselect };
    Kind kind = Kind::Nothing;
    const campaign::Region* region = nullptr; // the region to select
};

// A left click of the pointer at the state's hoverTile while the view shows the regions layer:
// the selected region's colour deselects it, another region's colour selects it, and a sea, a
// marker, a colour of no region or a place off the map does nothing.
RegionClick regionClickAt(const campaign::CampaignData& data, const EditorState& state);

} // namespace editor

// What a pointer click on the map selects.
#include "map_mouse.h"

namespace editor {

RegionClick regionClickAt(const campaign::CampaignData& data, const EditorState& state)
{
    const campaign::Colour colour =
        data.layers.colourAt(campaign::LayerIndex::Regions, state.hoverTileX, state.hoverTileY);
    // Must come before the comparison below: selectedColour is negative while nothing is selected,
    // and a place off the map could otherwise pass for a deselect.
    if (colour < 0)
        return {};
    if (colour == state.selectedColour)
        return {RegionClick::Kind::Deselect, nullptr};
    if (campaign::isReservedRegionColour(colour))
        return {};
    // The result points into data.regions, so it holds only while that list is unchanged.
    for (const campaign::Region& region : data.regions)
        if (region.colour == colour)
            return {RegionClick::Kind::Select, &region};
    return {};
}

} // namespace editor

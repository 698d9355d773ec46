// A map of four tiles each way with two regions, for the session and window tests: the top two
// rows (map y 2 and 3) are North, the bottom row South but for a sea tile at (2, 0) and a city at
// (3, 0), and row 1 is painted in a colour no region has.
#pragma once

#include "map_fixture.h"

#include "campaign/campaign_data.h"

namespace editor::fixture {

inline constexpr campaign::Colour north = campaign::colourFromRgb(200, 10, 10);
inline constexpr campaign::Colour south = campaign::colourFromRgb(10, 200, 10);
inline constexpr campaign::Colour sea = campaign::colourFromRgb(41, 140, 233);
inline constexpr campaign::Colour stray = campaign::colourFromRgb(7, 7, 7);

inline campaign::CampaignData twoRegions()
{
    campaign::CampaignData data;
    data.layers = makeLayers(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            setColour(data.layers, campaign::LayerIndex::Regions, x, y, y >= 2 ? north : y == 1 ? stray : south);
    setColour(data.layers, campaign::LayerIndex::Regions, 2, 0, sea);
    setColour(data.layers, campaign::LayerIndex::Regions, 3, 0, campaign::overlayCityColour);
    data.regions.resize(2);
    data.regions[0].name = "North";
    data.regions[0].displayName = "Nordmark";
    data.regions[0].colour = north;
    data.regions[1].name = "South";
    data.regions[1].displayName = "Sudmark";
    data.regions[1].colour = south;
    return data;
}

} // namespace editor::fixture

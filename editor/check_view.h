// What the campaign check's window shows of each finding, and where a double-click on one takes
// the editor: the region to select and the tile to bring into the map view.
#pragma once

#include "view_geometry.h"

#include "campaign/campaign_check.h"
#include "campaign/campaign_data.h"

#include <optional>
#include <string>
#include <vector>

namespace editor {

struct FindingTarget {
    const campaign::Region* region = nullptr; // none when the finding names no region there is
    std::optional<Point> tile;                // on the regions layer's grid
};

// The finding's own position (a vertex layer's pixel taken to the tile it lies on), or else the
// city of its region when the map has one.
FindingTarget findingTarget(const campaign::CampaignData& data, const campaign::Finding& finding);

// The place as the window's column shows it: the file's name without its folders, then the line
// or the position, as placeOf gives them.
std::string shortPlace(const campaign::Finding& finding);

// The line above the list: how many errors and warnings there are.
std::string checkSummary(const std::vector<campaign::Finding>& findings);

} // namespace editor

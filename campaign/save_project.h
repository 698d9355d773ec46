// Saving: the whole model written back into the mod folder, with progress, and the game's derived
// map files deleted so that it rebuilds them from the new images.
#pragma once

#include "campaign/campaign_data.h"
#include "campaign/game_files.h"

#include <functional>
#include <string>
#include <vector>

namespace campaign {

// The two files the game derives from the map images.
inline constexpr std::string_view derivedHeightsFile = "data\\world\\maps\\base\\map_heights.hgt";
inline constexpr std::string_view derivedMapFile = "data\\world\\maps\\base\\map.rwm";

struct SaveResult {
    // The exact fatal message when the model cannot be written; then nothing was touched.
    std::string fatal;
    // The relative paths of the files that could not be written or deleted; the others are
    // complete. Empty when the whole save went through.
    std::vector<std::string> failed;
    bool ok() const { return fatal.empty() && failed.empty(); }
};

// Writes the twelve files in their order, each through a temporary file renamed over the old one,
// reporting the progress in percent. The model is checked first, so a save that would stop half
// way never starts.
SaveResult saveProject(const CampaignData& data, const ResolvedFiles& files,
                       const std::function<void(int percent)>& progress);

} // namespace campaign

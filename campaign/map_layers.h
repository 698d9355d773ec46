// The map layers: loading the five pictures, the settlements-and-ports scan, the overlays, saving.
#pragma once

#include "campaign/campaign_data.h"
#include "campaign/game_files.h"
#include "campaign/loading.h"
#include "campaign/tga_image.h"

#include <optional>
#include <string>
#include <string_view>

namespace campaign {

// The fatal message for a map picture that was read but cannot be decoded; `relative` is the
// path as GameFiles spells it.
std::string corruptFileMessage(std::string_view relative);

// Reads game file `file` (one of the five pictures, 0..4) into the layer of the same index. On
// failure the layer is left as it was and the message names the file.
std::optional<std::string> loadMapLayer(CampaignData& data, const ResolvedFiles& files, GameFile file);

// The StepReaders of StepId::MapClimates .. StepId::MapFeatures. Progress around them is the
// loading table's.
std::optional<std::string> readMapClimates(CampaignData&, const ResolvedFiles&, LoadingReport&);
std::optional<std::string> readMapGroundTypes(CampaignData&, const ResolvedFiles&, LoadingReport&);
std::optional<std::string> readMapHeights(CampaignData&, const ResolvedFiles&, LoadingReport&);
std::optional<std::string> readMapRegions(CampaignData&, const ResolvedFiles&, LoadingReport&);
std::optional<std::string> readMapFeatures(CampaignData&, const ResolvedFiles&, LoadingReport&);

// The colour value (red in the low byte) that a city or port pixel at (x, y) of the regions layer
// stands for: the most frequent colour of the nine positions around and on it, leaving out
// ReservedRegionColours (positions outside the layer count as -1, the pixel itself is black or
// white, so neither counts). Ties go to the colour seen first when the positions are visited
// column x-1, x, x+1 and within each column row y-1, y, y+1, so the answer never depends on
// hashing or on the colour values. Black (0) when no position qualifies.
Colour majorityNeighbourColour(const platform::Image& regions, int x, int y);

// StepId::SettlementsAndPorts. Builds layer 5 from layer 3, repaints every city (black) and port
// (white) pixel of layer 3 with majorityNeighbourColour, and gives the first region of that colour
// (in list order) the position; the last pixel visited, bottom row first and left to right,
// wins. A marker with no qualifying neighbour is left as it is on layer 3 and sets nothing.
// After row r of h the progress is scanProgress(r, h). Never fails.
std::optional<std::string> scanSettlements(CampaignData& data, const ResolvedFiles&, LoadingReport& report);

// Layers 6 and 7: black, the size of layer 3, with a dot per resource and per character on the
// map (isRecord 0). Positions outside the layer are skipped.
void buildResourcesOverlay(CampaignData& data);
void buildCharactersOverlay(CampaignData& data);
// StepId::Overlays: both of the above. Never fails.
std::optional<std::string> buildOverlays(CampaignData& data, const ResolvedFiles&, LoadingReport&);

// The map steps of the loading table, each with its reader: the five layers, the scan and the
// overlays, with the table's progress. Returns false after a fatal message to the report.
bool loadMapLayers(CampaignData& data, const ResolvedFiles& files, LoadingReport& report);

// The regions picture as the game wants it: layer 3 with every pixel of layer 5 that is not the
// grey background put back (black cities, white ports, wherever they now stand).
platform::Image regionsImageWithMarkers(const MapLayers& layers);
// regionsImageWithMarkers, written with writeTga.
bool writeRegionsTga(const MapLayers& layers, const std::string& path, int from, int to,
                     const ProgressCallback& progress = {});

} // namespace campaign

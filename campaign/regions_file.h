// descr_regions.txt read into the regions and written back, with the region and settlement names.
#pragma once

#include "campaign/campaign_data.h"
#include "campaign/game_files.h"
#include "campaign/loading.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace campaign {

inline constexpr std::string_view tooManyRegionsWarning =
    "Il semble que le nombre maximal de 199 régions ait été dépassé !";

// The optional line that later releases of the game put right after a region key.
inline constexpr std::string_view legionLinePrefix = "legion:";

struct RegionsRead {
    std::vector<Region> regions;
    std::string fatal; // the exact fatal message; then `regions` is empty
    bool ok() const { return fatal.empty(); }
};

// The regions of a whole descr_regions.txt held in memory, in file order. Shares are taken by
// position for the first `religionCount` religions (at most maxReligions); a block missing a line
// shifts the blocks after it, as the game itself would read them, and a file that ends inside a
// block is fatal. Numbers too large for their field are read as the field holds them, with a
// warning to `report`.
// `keyLines`, when given, gets the line number (from 1) of each region's key, in the same order.
RegionsRead parseRegionsFile(std::span<const std::uint8_t> bytes, std::size_t religionCount, LoadingReport& report,
                             std::vector<int>* keyLines = nullptr);

// Loading step Regions: appends the regions of GameFiles 5 to data.regions, then warns once when
// the model holds more regions than the game supports. Needs data.religions read already.
std::optional<std::string> readRegionsFile(CampaignData& data, const ResolvedFiles& files, LoadingReport& report);

// Sets every region's and settlement's display name from `names`, or returns the fatal message of
// the first key it lacks; then no name has been changed.
std::optional<std::string> attachRegionNames(std::vector<Region>& regions, const StringsTable& names);

// Loading step RegionNames: GameFiles 12 read with the odd-count check, then attachRegionNames.
std::optional<std::string> readRegionNames(CampaignData& data, const ResolvedFiles& files, LoadingReport& report);

// The text of descr_regions.txt for `regions`: the banner, then one block per region with CRLF line
// ends and a tab before every line but the key. The religion line names `religions` in order.
std::string encodeRegionsFile(const std::vector<Region>& regions, const std::vector<Religion>& religions);

// Writes GameFiles 5, then GameFiles 12, each through an atomic replace, and returns the relative
// paths (as in GameFiles) of those that were not written; empty when both were. When file 5 fails,
// file 12 is left as it was (and listed), so the two old files still agree.
std::vector<std::string> writeRegionsFile(const CampaignData& data, const ResolvedFiles& files);

} // namespace campaign

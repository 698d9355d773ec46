// The four smaller game files: mercenary pools, music types, building chains and victory conditions.
#pragma once

#include "campaign/campaign_data.h"
#include "campaign/game_files.h"
#include "campaign/loading.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace campaign {

// Each parser reads a whole file held in memory into `data`, which must already hold the regions
// and factions the file names; names that match none are passed over. None of them fails.

// descr_mercenaries.txt: appends the pools and sets each listed region's mercenaryPool. Units and
// regions lines before the first pool have no pool to go to and are ignored.
void parseMercenaries(std::span<const std::uint8_t> bytes, CampaignData& data);

// descr_sounds_music_types.txt: appends the music types and sets the musicType of the regions and
// factions listed under each.
void parseMusicTypes(std::span<const std::uint8_t> bytes, CampaignData& data);

// export_descr_buildings.txt: appends one Building per "building" line, with its "levels" text.
void parseBuildings(std::span<const std::uint8_t> bytes, CampaignData& data);

// descr_win_conditions.txt: fills the factions' long and short campaign conditions. Hold lists are
// appended to, so several hold_regions lines of one faction add up. A region count too large for
// its field is read as the field holds it, with a warning to `report`.
void parseWinConditions(std::span<const std::uint8_t> bytes, CampaignData& data, LoadingReport& report);

// Loading steps MercenaryPools (GameFiles 8), MusicTypes (6), Buildings (17) and
// VictoryConditions (9). They only fail when their file cannot be read.
std::optional<std::string> readMercenaries(CampaignData& data, const ResolvedFiles& files, LoadingReport& report);
std::optional<std::string> readMusicTypes(CampaignData& data, const ResolvedFiles& files, LoadingReport& report);
std::optional<std::string> readBuildings(CampaignData& data, const ResolvedFiles& files, LoadingReport& report);
std::optional<std::string> readWinConditions(CampaignData& data, const ResolvedFiles& files, LoadingReport& report);

// The text of descr_mercenaries.txt: the banner, then the pools some region names, CRLF line ends.
// A pool without units gets no unit line.
std::string encodeMercenaries(const CampaignData& data);

// The text of descr_sounds_music_types.txt: regions in lines of at most five, no final line end.
// An empty type name is the absence of a type, so no region or faction is listed under it.
std::string encodeMusicTypes(const CampaignData& data);

// The text of descr_win_conditions.txt, CRLF line ends: a block for every playable or unlockable
// faction, and for every other faction whose conditions are not all empty.
std::string encodeWinConditions(const CampaignData& data);

// Each writes its file (GameFiles 8, 6, 9) through an atomic replace; false when it was not written.
bool writeMercenaries(const CampaignData& data, const ResolvedFiles& files);
bool writeMusicTypes(const CampaignData& data, const ResolvedFiles& files);
bool writeWinConditions(const CampaignData& data, const ResolvedFiles& files);

} // namespace campaign

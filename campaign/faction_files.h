// descr_rebel_factions.txt and descr_sm_factions.txt read into the rebel types and factions, and descr_sm_factions.txt written back.
#pragma once

#include "campaign/campaign_data.h"
#include "campaign/game_files.h"
#include "campaign/loading.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace campaign {

// The rebel types of a whole descr_rebel_factions.txt held in memory, in file order; only those
// whose "category" is "peasant_revolt" stay. Display names are left empty.
std::vector<RebelType> parseRebelTypes(std::span<const std::uint8_t> bytes);

// Each rebel type's display name is the text of the first entry under its key; empty when none.
void attachRebelTypeNames(std::vector<RebelType>& rebelTypes, const StringsTable& names);

// Loading step RebelTypes: GameFiles 15, then GameFiles 10 without the odd-count check.
std::optional<std::string> readRebelTypes(CampaignData& data, const ResolvedFiles& files, LoadingReport& report);

// The factions of a whole descr_sm_factions.txt held in memory, in file order. A faction's
// religion takes its display name from `religions`. Unknown keywords and option words are
// ignored; display names are left empty. A number too large for its field is read as the field
// holds it, with a warning to `report`.
std::vector<Faction> parseFactionsFile(std::span<const std::uint8_t> bytes, const std::vector<Religion>& religions,
                                       LoadingReport& report);

// Each faction's display name is the text of the first entry under its key in upper case.
void attachFactionNames(std::vector<Faction>& factions, const StringsTable& names);

// Loading step Factions: GameFiles 14, then GameFiles 13 without the odd-count check. The
// diplomacy matrices are left to runLoading, which sizes them after this step.
std::optional<std::string> readFactions(CampaignData& data, const ResolvedFiles& files, LoadingReport& report);

// The text of descr_sm_factions.txt for `factions`: the banner, then one block per faction, CRLF
// line ends, each value aligned by tabs after its keyword.
std::string encodeFactionsFile(const std::vector<Faction>& factions);

// Writes GameFiles 14 through an atomic replace; false when it could not be written.
bool writeFactionsFile(const CampaignData& data, const ResolvedFiles& files);

} // namespace campaign

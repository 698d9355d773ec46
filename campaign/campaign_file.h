// descr_strat.txt read into the model: playability, header, resources, faction blocks, characters, diplomacy.
#pragma once

#include "campaign/campaign_data.h"
#include "campaign/game_files.h"
#include "campaign/loading.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace campaign {

// `Character::type` of a character whose type word is none of the twelve the editor knows. The
// word itself leads `extraFields`, closed by a tab (cleaned lines never hold one), so that it
// can be written back as it was; use the two functions below rather than reading the fields.
inline constexpr std::int8_t unknownCharacterType = -1;

// `Character::isMale` of a character line that names no sex: it is written back without one,
// as the mod had it, rather than given a sex the game was never told.
inline constexpr std::int8_t unwrittenSex = -1;

// The type word to write for `c`: its keyword, or the word kept for an unknown type.
std::string_view characterTypeWord(const Character& c);
// What the character line held after its y field, verbatim, without the kept type word.
std::string_view characterExtraFields(const Character& c);

// Reads a whole descr_strat.txt held in memory into `data`, whose factions and regions must be
// read already (the diplomacy matrices sized to the factions). Returns the exact fatal message,
// and then leaves `data` as it was; warnings go to `report` as they are met.
std::optional<std::string> parseCampaignFile(CampaignData& data, std::span<const std::uint8_t> bytes,
                                             LoadingReport& report);

// Loading step Campaign: GameFiles 7 through parseCampaignFile.
std::optional<std::string> readCampaignFile(CampaignData& data, const ResolvedFiles& files, LoadingReport& report);

} // namespace campaign

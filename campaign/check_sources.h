// What the campaign check reads from a mod's text files beside the model: the line each record
// stands on (the model keeps none), and the names the readers pass over because nothing matches
// them, which the model therefore never holds.
#pragma once

#include "campaign/campaign_data.h"
#include "campaign/game_files.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace campaign {

// A name as a file gives it, on line `line` (from 1, as the readers split lines). `owner` is what
// the name is listed under: the pool, the music type, the faction of a victory condition.
struct NamedLine {
    std::string name;
    int line = 0;
    std::string owner;
    bool operator==(const NamedLine&) const = default;
};

// A "resource" or "character" line of descr_strat.txt, with the position it gives.
struct PlacedLine {
    std::string name;
    std::int32_t x = 0;
    std::int32_t y = 0;
    int line = 0;
    bool operator==(const PlacedLine&) const = default;
};

struct CheckSources {
    // descr_regions.txt: every block's key, in file order.
    std::vector<NamedLine> regionKeys;
    // descr_strat.txt: the names of the playable, unlockable and nonplayable lists; the "faction"
    // lines; the resources the reader takes and those it passes over because their tile is taken
    // already; the characters on the map.
    std::vector<NamedLine> listedFactions;
    std::vector<NamedLine> factionBlocks;
    std::vector<PlacedLine> resources;
    std::vector<PlacedLine> ignoredResources;
    std::vector<PlacedLine> characters;
    // descr_win_conditions.txt: the one-word lines that open a faction's conditions, and the names
    // of its hold_regions and outlive lines (owner: the faction), [0] for the long campaign and
    // [1] for the short one (from a "short_campaign" line to the next faction).
    std::vector<NamedLine> winFactions;
    std::array<std::vector<NamedLine>, 2> winRegions;
    std::array<std::vector<NamedLine>, 2> winOutlive;
    // descr_mercenaries.txt: the names of the "regions" lines, owner the pool.
    std::vector<NamedLine> poolRegions;
    // descr_sounds_music_types.txt: the names of the "regions" and "factions" lines, owner the type.
    std::vector<NamedLine> musicRegions;
    std::vector<NamedLine> musicFactions;
    // The region and settlement names file: every key, in file order; empty when it cannot be read.
    std::vector<std::string> nameKeys;
};

// The bytes of each game file, by GameFile index; only the six text files above are looked at.
using SourceBytes = std::array<std::span<const std::uint8_t>, gameFileCount>;

// Reads what it can from any bytes; a file it cannot make sense of gives fewer entries, never a
// failure.
CheckSources parseCheckSources(const SourceBytes& bytes);

// The six files read from disk; one that cannot be read is taken as empty.
CheckSources readCheckSources(const ResolvedFiles& files);

// The first entry of `list` for `name` (and `owner`, when not empty); 0 when there is none.
int lineOf(const std::vector<NamedLine>& list, std::string_view name, std::string_view owner = {});

} // namespace campaign

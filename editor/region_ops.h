// The region panel's rules without a toolkit: recolouring, creating, deleting, reordering and
// moving regions on the model and its layers, and what the panel shows of a region and stores
// back from it. Each writes through the Change of its edit; results carry the messages, which the
// panel shows.
#pragma once

#include "edit.h"
#include "editor_state.h"
#include "view_geometry.h"

#include "campaign/campaign_data.h"

#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace editor {

// The region whose colour is the selected one, or none.
campaign::Region* selectedRegion(campaign::CampaignData& data, const EditorState& state);
const campaign::Region* selectedRegion(const campaign::CampaignData& data, const EditorState& state);

// changeRegionColour's answers besides a colour of the random use.
inline constexpr int colourChanged = 1;
inline constexpr int colourNoSelection = 0;
inline constexpr int colourReserved = -1;
inline constexpr int colourUsed = -2;
// The recolour repainted the layer but no region had the selected colour: the model and the
// selection disagree, which ends the program.
inline constexpr int colourLost = -3;

// A random colour neither reserved nor any region's.
campaign::Colour randomRegionColour(const campaign::CampaignData& data, std::mt19937& random);
// c = 0: randomRegionColour (nothing changes). c > 0: the selected region and its pixels take
// colour c. c < 0: the selected colour's pixels take colour -c (a deletion handing the territory
// to its heir). The caller shows the message of 0 and -3; nothing changes with either.
int changeRegionColour(Change& change, campaign::Colour c, std::mt19937& random);

// A refusal the user is told of, or a disagreement between selection and model that is fatal.
struct RegionOutcome {
    std::string error;
    std::string fatal;
    bool ok() const { return error.empty() && fatal.empty(); }
};

// createRegion: a region with the default names and a random free colour appended and selected.
// Refused while any region still has one of the default names.
RegionOutcome createRegion(Change& change, std::mt19937& random);

// deleteRegion: the selected region is removed, its markers painted out and its territory given to
// its heir (the region above it, or below it when it was the first), which becomes the selected
// one; `heir` is its index after the removal.
struct DeleteOutcome : RegionOutcome {
    std::size_t heir = 0;
};
DeleteOutcome deleteRegion(Change& change);

// The arrows: regions `row` and `row - 1` (up) or `row + 1` (down) change places. False, with
// nothing changed, when there is no such neighbour.
bool moveRegionRow(Change& change, std::size_t row, bool up);

// The settlement and port moves to `tile`: nothing unless the tile has the selected colour; a port
// also needs one of the four seas directly beside it, and neither may land on the other's pixel
// (the overlay has one colour a pixel, and moving one away would leave the other unmarked).
enum class MarkerMove { Ignored, Moved, NotBySea, OnOtherMarker };
MarkerMove moveSettlement(Change& change, Point tile);
MarkerMove movePort(Change& change, Point tile);
bool isSeaColour(campaign::Colour c);

// The question "Supprimer" asks before the selected region goes: what is lost with it (its city,
// the faction holding it, its buildings) and what stays (the characters on its land). Empty
// when nothing is selected.
std::string deletionQuestion(const campaign::CampaignData& data, const EditorState& state);

// ---- what the panel shows --------------------------------------------------------------------

// Each drop-down as a row index into its list: factions, rebel types and music types by their
// place in the model; mercenaries with "(Aucun)" as row 0 and pool i as row i + 1. -1 is no row.
enum class SettlementKind { None, Town, Castle }; // "(Aucun)", "Ville", "Château"
struct RegionForm {
    std::string name, displayName, settlementName, settlementDisplayName;
    int cityX = 0, cityY = 0, portX = 0, portY = 0;
    int triumphValue = 0, farmingLevel = 0;
    campaign::Colour colour = 0;
    int creatorRow = -1, ownerRow = -1, rebelRow = -1, mercenaryRow = 0, musicRow = -1;
    int population = 400;
    int levelRow = -1;
    SettlementKind kind = SettlementKind::None;
    std::vector<std::string> buildings;
    std::vector<std::string> resources;
    std::vector<int> religionShares; // one per religion
    bool operator==(const RegionForm&) const = default;
};

// The panel cleared: nothing selected, every religion at 0.
RegionForm emptyRegionForm(const campaign::CampaignData& data);
// The panel showing `region`.
RegionForm regionForm(const campaign::CampaignData& data, const campaign::Region& region);

// validateRegion: the four uniqueness checks against the other regions, in order, then the form
// stored into the selected region. A drop-down without a row leaves its stored value unchanged:
// the key it held matched no row, and an empty key would break the game's files.
RegionOutcome validateRegion(Change& change, const RegionForm& form);

// The religion total as the panel shows it, red unless exactly 100.
int religionTotal(const std::vector<int>& shares);
inline bool religionTotalIsRight(int total) { return total == 100; }

// "Type :" pressed: a town becomes a castle and back; "(Aucun)" stays.
SettlementKind toggledKind(SettlementKind kind);

} // namespace editor

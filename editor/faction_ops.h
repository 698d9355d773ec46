// The faction panel's rules without a toolkit: what the panel shows of a faction, which factions
// "Faction jumelle :" offers, and what "Valider" stores back into the faction.
#pragma once

#include "edit.h"

#include "campaign/campaign_data.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editor {

// A check box with its two option buttons: unchecked with both off, or checked with the first
// ("Normal", "Oui") or the second ("Teutonique", "Non") on.
enum class OptionChoice { Off, First, Second };

// hasFamilyTree: 0 unchecked, 1 "Normal", 2 "Teutonique".
OptionChoice familyTreeChoice(std::int8_t hasFamilyTree);
std::int8_t familyTreeValue(OptionChoice choice);
// The plague, disband and siege towers triplets: -1 unchecked, 1 "Oui", 0 "Non". Any value above
// 0 shows "Oui".
OptionChoice triStateChoice(std::int8_t value);
std::int8_t triStateValue(OptionChoice choice);

// "Type d'émergence :" rows 1 to 3; row 0 is "(Aucun)".
inline constexpr std::array<std::string_view, 3> emergenceKeywords = {"spawned_on_event", "shadowed_by",
                                                                      "shadowing"};
// The row showing `keyword`: 0 for an empty or unknown one.
int emergenceRow(std::string_view keyword);
// Rows whose clause names another faction, which "Faction jumelle :" then offers.
bool emergenceNamesTwin(int row);
// The factions "Faction jumelle :" offers for faction `self`: every listed one (playable,
// unlockable or nonplayable) but `self`, in list order.
std::vector<std::size_t> twinCandidates(const campaign::CampaignData& data, std::size_t self);

// The six horde spins, in the order minUnits, maxUnits, maxUnitsReductionEveryHorde,
// unitPerSettlementPopulation, minNamedCharacters, maxPercentArmyStack.
struct SpinRange {
    int low, high;
};
inline constexpr std::array<SpinRange, 6> hordeRanges = {{{1, 20}, {1, 20}, {1, 20}, {1, 9999}, {1, 20}, {0, 100}}};
// What checking "Possibilité de former une horde" puts into the spins.
inline constexpr std::array<int, 6> hordeStartValues = {1, 1, 1, 1, 1, 0};
// The one disband percentage a faction gets when the panel makes it a horde: a horde is a faction
// with a first percentage, and 0 disbands nothing when it takes a settlement.
inline constexpr std::int8_t newHordeDisbandPercent = 0;
inline constexpr SpinRange moneyRange = {0, 999999};

struct HordeForm {
    bool on = false;
    std::array<int, 6> values{};
    bool operator==(const HordeForm&) const = default;
};

// The panel's values. Drop-downs are row indexes (-1 no row): religions and music types by their
// place in the model, "Jouabilité :" by Playability value, "Type d'émergence :" as above.
struct FactionForm {
    int religionRow = -1;
    int musicRow = -1;
    bool special = false;
    std::string specialText;
    bool customBattles = false, navalInvasions = false, princesses = false;
    OptionChoice familyTree = OptionChoice::Off;
    OptionChoice plague = OptionChoice::Off;
    OptionChoice disband = OptionChoice::Off;
    OptionChoice siegeTowers = OptionChoice::Off;
    campaign::Colour primaryColour = 0, secondaryColour = 0;
    int playabilityRow = -1;
    std::string aiLabel, aiEconomy, aiMilitary;
    int denari = 0, kingsPurse = 0;
    int emergenceRow = 0;
    std::vector<std::size_t> twins; // the factions of "Faction jumelle :", row by row
    int twinRow = -1;
    bool reEmergent = false, undiscovered = false;
    HordeForm horde;
    bool operator==(const FactionForm&) const = default;
};

// The panel showing no faction.
FactionForm emptyFactionForm();
// The panel showing faction `index`; horde values are brought into the spins' ranges.
FactionForm factionForm(const campaign::CampaignData& data, std::size_t index);

// The question "Valider" asks before a listed faction becomes "Absente": the campaign file then
// leaves it out, and with it what the faction holds there. Empty when the form does not do that.
std::string dropFactionQuestion(const campaign::CampaignData& data, std::optional<std::size_t> index,
                                const FactionForm& form);

// validateFaction: the form stored into faction `index` (none: nothing selected). Returns the
// refusal to show, empty when stored. A drop-down without a row keeps what the faction had: its
// key matched no row.
std::string validateFaction(Change& change, std::optional<std::size_t> index, const FactionForm& form);

} // namespace editor

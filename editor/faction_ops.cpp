// What the faction panel shows of a faction and stores back.
#include "faction_ops.h"

#include "texts.h"

#include "campaign/field_rules.h"
#include "campaign/text_fields.h"

#include <algorithm>

namespace editor {

using campaign::CampaignData;
using campaign::Faction;
using campaign::HordeSettings;

OptionChoice familyTreeChoice(std::int8_t hasFamilyTree)
{
    // 0, 1 and 2 come back unchanged through familyTreeValue; another value shows as Off and would
    // be stored as 0.
    switch (hasFamilyTree) {
    case 1: return OptionChoice::First;
    case 2: return OptionChoice::Second;
    default: return OptionChoice::Off;
    }
}

std::int8_t familyTreeValue(OptionChoice choice)
{
    switch (choice) {
    case OptionChoice::First: return 1;
    case OptionChoice::Second: return 2;
    case OptionChoice::Off: break;
    }
    return 0;
}

OptionChoice triStateChoice(std::int8_t value)
{
    // The sign is tested first because -1 is also non-zero and would otherwise show as First.
    // Through triStateValue -1, 0 and 1 come back unchanged, while 5 shows First and comes back as
    // 1.
    if (value < 0)
        return OptionChoice::Off;
    return value != 0 ? OptionChoice::First : OptionChoice::Second;
}

std::int8_t triStateValue(OptionChoice choice)
{
    switch (choice) {
    case OptionChoice::First: return 1;
    case OptionChoice::Second: return 0;
    case OptionChoice::Off: break;
    }
    return -1;
}

int emergenceRow(std::string_view keyword)
{
    if (keyword.empty())
        return 0;
    // Rows are one above the array index because row 0 is taken: "shadowed_by" at index 1 gives
    // row 2.
    for (std::size_t i = 0; i < emergenceKeywords.size(); ++i)
        if (emergenceKeywords[i] == keyword)
            return int(i) + 1;
    // An unknown keyword shares row 0 with an absent one; storeEmergence relies on that to leave
    // such a clause alone.
    return 0;
}

// These numbers follow the order of emergenceKeywords, so reordering that array means changing
// them here too. Row 1 takes an event as its argument, not a faction.
bool emergenceNamesTwin(int row) { return row == 2 || row == 3; }

std::vector<std::size_t> twinCandidates(const CampaignData& data, std::size_t self)
{
    std::vector<std::size_t> twins;
    // The result holds indexes into data.factions, not rows. For faction 1, with 0, 2 and 3
    // listed, it is {0, 2, 3}, so row 1 stands for faction 2.
    for (std::size_t i = 0; i < data.factions.size(); ++i)
        if (i != self && data.factions[i].playability >= 1)
            twins.push_back(i);
    return twins;
}

FactionForm emptyFactionForm() { return {}; }

namespace {

// A spin shows a value from the file within its range; left as shown, the file's own value stays
// rather than being cut to the range on an unrelated edit.
template <class T>
void storeSpin(T& field, int shown, SpinRange range)
{
    const int stored = int(field);
    // The form may carry the raw value, as factionForm passes denari, or the clamped one, as
    // hordeForm gives; both count as untouched. A stored 30 in a range of 1 to 20 shows 20:
    // getting 20 back leaves 30, getting 15 stores 15.
    if (shown == stored || shown == std::clamp(stored, range.low, range.high))
        return;
    // The clamp works on int before the cast, so a narrow field never receives a number outside
    // the range.
    field = T(std::clamp(shown, range.low, range.high));
}

HordeForm hordeForm(const HordeSettings& h)
{
    HordeForm form;
    // The values stay 0 here, below the low end of most ranges; that does no harm because
    // storeHorde ignores them while `on` is false.
    if (!h.isHorde())
        return form;
    form.on = true;
    // The order must match hordeRanges and the indexes passed to `store` in storeHorde, or a field
    // would take another one's range and value.
    const std::array<int, 6> stored = {h.minUnits, h.maxUnits, h.maxUnitsReductionEveryHorde,
                                       h.unitPerSettlementPopulation, h.minNamedCharacters, h.maxPercentArmyStack};
    for (std::size_t i = 0; i < stored.size(); ++i)
        form.values[i] = std::clamp(stored[i], hordeRanges[i].low, hordeRanges[i].high);
    return form;
}

void storeHorde(HordeSettings& h, const HordeForm& form)
{
    if (!form.on) {
        // As the reader leaves a faction without horde lines.
        h = HordeSettings{};
        return;
    }
    const bool wasHorde = h.isHorde();
    // Only a faction that already was a horde has values worth preserving. For a new one,
    // storeSpin could take a default for an untouched value: a field at 0 with the spin at 1 and a
    // range from 1 would stay 0.
    const auto store = [&](auto& field, std::size_t i) {
        if (wasHorde)
            storeSpin(field, form.values[i], hordeRanges[i]);
        else
            field = std::remove_reference_t<decltype(field)>(
                std::clamp(form.values[i], hordeRanges[i].low, hordeRanges[i].high));
    };
    store(h.minUnits, 0);
    store(h.maxUnits, 1);
    store(h.maxUnitsReductionEveryHorde, 2);
    store(h.unitPerSettlementPopulation, 3);
    store(h.minNamedCharacters, 4);
    store(h.maxPercentArmyStack, 5);
    // A faction that was no horde becomes one the way reading a single percentage makes it one;
    // a horde keeps its percentages and units, which the panel does not show.
    if (!h.isHorde())
        h.disbandPercent[0] = newHordeDisbandPercent;
}

// `f` is validateFaction's working copy and still holds the old clause, which decides below what
// is kept; `data` serves only to find the twin's name.
void storeEmergence(Faction& f, const CampaignData& data, const FactionForm& form)
{
    if (form.emergenceRow < 1 || form.emergenceRow > int(emergenceKeywords.size())) {
        // A clause the panel cannot show reads "(Aucun)" there; validating another edit must not
        // erase what the modder wrote.
        if (emergenceRow(f.eventKeyword) == 0)
            return;
        // The old keyword was one the panel shows, so row 0 is a real choice of "(Aucun)" and the
        // whole clause goes.
        f.eventKeyword.clear();
        f.eventArgument.clear();
        return;
    }
    const std::string keyword(emergenceKeywords[std::size_t(form.emergenceRow - 1)]);
    // Compared before the keyword is overwritten at the end.
    const bool sameKeyword = f.eventKeyword == keyword;
    // Stays empty when the keyword changes and no twin is chosen, so an event's name left from
    // "spawned_on_event" does not become the faction named by "shadowed_by".
    std::string argument;
    // The row leads to a faction index and that to a name: twins {0, 2, 3} with twinRow 1 gives
    // the name of faction 2. Both steps are bounds-checked.
    if (emergenceNamesTwin(form.emergenceRow) && form.twinRow >= 0 && std::size_t(form.twinRow) < form.twins.size() &&
        form.twins[std::size_t(form.twinRow)] < data.factions.size())
        argument = data.factions[form.twins[std::size_t(form.twinRow)]].name;
    else if (sameKeyword)
        // The panel does not show an event's name, nor a twin that is not listed: what the
        // faction had stays.
        argument = f.eventArgument;
    f.eventKeyword = keyword;
    f.eventArgument = std::move(argument);
}

} // namespace

FactionForm factionForm(const CampaignData& data, std::size_t index)
{
    // The caller must pass an index below data.factions.size(); unlike validateFaction, nothing
    // here checks it.
    const Faction& f = data.factions[index];
    FactionForm form;
    for (std::size_t i = 0; i < data.religions.size(); ++i)
        if (data.religions[i].name == f.religion.name) {
            form.religionRow = int(i);
            break;
        }
    if (!f.musicType.empty()) {
        const auto music = std::find(data.musicTypes.begin(), data.musicTypes.end(), f.musicType);
        if (music != data.musicTypes.end())
            form.musicRow = int(music - data.musicTypes.begin());
    }
    form.special = !f.specialFactionType.empty();
    form.specialText = f.specialFactionType;
    form.customBattles = f.customBattleAvailability != 0;
    form.navalInvasions = f.prefersNavalInvasions != 0;
    form.princesses = f.canHavePrincess != 0;
    form.familyTree = familyTreeChoice(f.hasFamilyTree);
    form.plague = triStateChoice(f.canTransmitPlague);
    form.disband = triStateChoice(f.disbandToPools);
    form.siegeTowers = triStateChoice(f.canBuildSiegeTowers);
    form.primaryColour = f.primaryColour;
    form.secondaryColour = f.secondaryColour;
    // A value outside 0 to 3 gets no row, and validateFaction then leaves it as it was.
    form.playabilityRow = f.playability >= 0 && f.playability <= 3 ? f.playability : -1;
    form.aiLabel = f.aiLabel;
    form.aiEconomy = f.aiEconomy;
    form.aiMilitary = f.aiMilitary;
    form.denari = f.denari;
    form.kingsPurse = f.denariKingsPurse;
    form.emergenceRow = emergenceRow(f.eventKeyword);
    // Row 1 leaves `twins` empty. For the other two, a twin that is not listed matches no row,
    // twinRow stays -1, and storeEmergence keeps the argument.
    if (emergenceNamesTwin(form.emergenceRow)) {
        form.twins = twinCandidates(data, index);
        for (std::size_t row = 0; row < form.twins.size(); ++row)
            if (data.factions[form.twins[row]].name == f.eventArgument) {
                form.twinRow = int(row);
                break;
            }
    }
    form.reEmergent = f.reEmergent != 0;
    form.undiscovered = f.undiscovered != 0;
    form.horde = hordeForm(f.horde);
    return form;
}

std::string dropFactionQuestion(const CampaignData& data, std::optional<std::size_t> index, const FactionForm& form)
{
    // Only the passage from listed to not listed asks; a faction already left out can be validated
    // again without the question.
    if (!index || *index >= data.factions.size() || form.playabilityRow != int(campaign::Playability::NotListed) ||
        data.factions[*index].playability == std::int8_t(campaign::Playability::NotListed))
        return {};
    const Faction& f = data.factions[*index];
    // Regions and characters refer to their faction by its `name`; displayName serves only for the
    // sentence shown.
    const auto settlements = std::count_if(data.regions.begin(), data.regions.end(),
                                           [&](const campaign::Region& r) { return r.ownerFaction == f.name; });
    const auto characters = std::count_if(data.characters.begin(), data.characters.end(), [&](const campaign::Character& c) {
        return c.faction == f.name && !c.isRecord;
    });
    return "La faction « " + f.displayName + " » ne sera plus écrite dans descr_strat.txt. L'enregistrement en retirera " +
           std::to_string(settlements) + " ville(s), " + std::to_string(characters) +
           " personnage(s), son arbre généalogique et son argent. Continuer ?";
}

std::string validateFaction(Change& change, std::optional<std::size_t> index, const FactionForm& form)
{
    // This refers to the live model, but nothing is written to it before setFaction at the end, so
    // every refusal leaves the campaign as it was.
    const CampaignData& data = change.data();
    if (!index || *index >= data.factions.size())
        return texts::noFactionSelected;
    // Each text as the campaign files would give it back, refused when they would not.
    const auto line = [](const std::string& typed) { return campaign::storedField(campaign::oneLine(typed)); };
    // Unchecking the box empties the type whatever text remains in the field; factionForm in turn
    // derives the box from the text being non-empty.
    const std::string special = form.special ? line(form.specialText) : std::string();
    const std::string label = line(form.aiLabel), economy = line(form.aiEconomy), military = line(form.aiMilitary);
    using campaign::FieldKind;
    // The table points at the local strings above, so what is checked is exactly what is stored.
    // The first refusal in this order is the one returned.
    const std::pair<FieldKind, std::pair<const char*, const std::string*>> fields[] = {
        {FieldKind::Line, {texts::specialTypeLabel, &special}},
        {FieldKind::Line, {texts::aiLabelLabel, &label}},
        {FieldKind::Word, {texts::aiEconomyLabel, &economy}},
        {FieldKind::Word, {texts::aiMilitaryLabel, &military}},
    };
    for (const auto& [kind, field] : fields)
        if (std::string refusal = campaign::fieldRefusal(kind, field.first, *field.second); !refusal.empty())
            return refusal;
    if (economy.empty() && !military.empty())
        return texts::militaryWithoutEconomy;
    // Work is done on a copy so that fields the form does not carry keep their values when the
    // whole faction is put back.
    Faction f = data.factions[*index];
    f.specialFactionType = special;
    // The whole religion entry is copied from the model, not just the name that factionForm
    // matched it by.
    if (form.religionRow >= 0 && std::size_t(form.religionRow) < data.religions.size())
        f.religion = data.religions[std::size_t(form.religionRow)];
    if (form.musicRow >= 0 && std::size_t(form.musicRow) < data.musicTypes.size())
        f.musicType = data.musicTypes[std::size_t(form.musicRow)];
    f.primaryColour = form.primaryColour;
    f.secondaryColour = form.secondaryColour;
    f.customBattleAvailability = form.customBattles ? 1 : 0;
    f.prefersNavalInvasions = form.navalInvasions ? 1 : 0;
    f.canHavePrincess = form.princesses ? 1 : 0;
    f.hasFamilyTree = familyTreeValue(form.familyTree);
    f.canTransmitPlague = triStateValue(form.plague);
    f.disbandToPools = triStateValue(form.disband);
    f.canBuildSiegeTowers = triStateValue(form.siegeTowers);
    if (form.playabilityRow >= 0 && form.playabilityRow <= 3)
        f.playability = std::int8_t(form.playabilityRow);
    f.aiLabel = label;
    f.aiEconomy = economy;
    f.aiMilitary = military;
    // `f` still holds the file's amount here, which storeSpin needs for its comparison: a stored
    // -500 shown as 0 stays -500.
    storeSpin(f.denari, form.denari, moneyRange);
    storeSpin(f.denariKingsPurse, form.kingsPurse, moneyRange);
    storeEmergence(f, data, form);
    f.reEmergent = form.reEmergent ? 1 : 0;
    f.undiscovered = form.undiscovered ? 1 : 0;
    storeHorde(f.horde, form.horde);
    // One call hands over the complete faction, so the edit holds a single before and after for
    // all the fields.
    change.setFaction(*index, std::move(f));
    return {};
}

} // namespace editor
